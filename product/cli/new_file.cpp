// TNewFile, the part shared by both platforms: the temporary name, its exclusive creation tried
// name after name, the registration for removal on interruption, and the failures' words. The
// file calls are the platforms' own (new_file_posix.cpp, new_file_windows.cpp).
#include "product/cli/new_file.h"

#include <atomic>

#include "product/cli/new_file_platform.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

namespace {

constexpr int kMostNameAttempts = 1000;     // temporary names tried before giving up
std::atomic<unsigned> temporaryCounter{0};  // makes the temporary names of one run distinct

std::string TemporaryName(unsigned number) {
  return ".vellamix-" + std::to_string(CurrentProcessId()) + "-" + std::to_string(number) + ".part";
}

}  // namespace

std::string UpcomingTemporaryName(unsigned ahead) { return TemporaryName(temporaryCounter.load() + ahead); }

TNewFile::TNewFile(const TOpenFolder& folder, std::string finalName)
    : folder_(folder), finalName_(std::move(finalName)), finalPath_(folder.PathOf(finalName_)) {
  const TCreatingTemporary creating;  // until the file is registered for removal on interruption
  for (int attempt = 0; attempt < kMostNameAttempts && !file_; ++attempt) {
    temporaryName_ = TemporaryName(temporaryCounter++);
    bool taken = false;
    file_ = CreateExclusively(folder_, temporaryName_, taken);
    if (!file_ && !taken)
      throw EFCreateError("Cannot create a file in \"" + folder_.Path() + "\" to write \"" + finalPath_ + "\". " +
                          LastErrorReason());
  }
  if (!file_) throw EFCreateError("Cannot find a free temporary name in \"" + folder_.Path() + "\"");
  try {
    cleanup_.emplace(folder_.Handle(), temporaryName_, folder_.PathOf(temporaryName_));
  } catch (...) {
    file_.Reset();
    RemoveTemporary();  // no destructor runs for an object whose construction failed
    throw;
  }
}

TNewFile::~TNewFile() {
  file_.Reset();
  if (!temporaryGone_) RemoveTemporary();
}

void TNewFile::RaiseWriteError() const {
  const std::string failure = "Cannot write \"" + finalPath_ + "\". ";
  if (LastErrorIsDiskFull()) throw EDiskFull(failure + LastErrorReason());
  throw EWriteError(failure + LastErrorReason());
}

}  // namespace cli
