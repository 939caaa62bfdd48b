// The archive named "-" on Linux: standard input spooled into a nameless file (O_TMPFILE, or a
// file unlinked the moment it is made, with the interruptions held back meanwhile), and standard
// output's identity found with fstat.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "product/cli/new_file.h"
#include "product/cli/path_pieces.h"
#include "product/cli/standard_archive.h"
#include "product/cli/standard_archive_platform.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr size_t kSpoolPiece = 1 << 20;  // bytes of standard input copied at once

// The signals that end the program with a clean-up (interrupt_cleanup.h), held back while a
// temporary file has a name.
class TInterruptionsHeld {
 public:
  TInterruptionsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ}) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~TInterruptionsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  TInterruptionsHeld(const TInterruptionsHeld&) = delete;
  TInterruptionsHeld& operator=(const TInterruptionsHeld&) = delete;

 private:
  sigset_t before_;  // the signal mask to restore
};

// A new file in the temporary folder that no name reaches, open for reading and writing.
TFileHandle CreateNamelessFile(const std::string& folder) {
  TFileHandle file(open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600));
  if (file) return file;
  // A file system without O_TMPFILE: a file made with a unique name and unlinked at once.
  std::string pattern = JoinPath(folder, ".vellamix-input-XXXXXX");
  const TInterruptionsHeld held;
  file.Reset(mkostemp(pattern.data(), O_CLOEXEC));
  if (file) unlink(pattern.c_str());
  return file;
}

// The status of an open descriptor that is a plain file; nothing for anything else.
std::optional<TFileStatus> PlainFileStatus(int descriptor) {
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  TFileStatus status;
  status.Identity = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
  status.Size = info.st_size;
  status.Links = static_cast<uint32_t>(info.st_nlink);
  status.IsRegular = true;
  return status;
}

}  // namespace

bool StandardInputIsTerminal() { return isatty(kStandardInput) != 0; }

void MakeStandardInputReadableAnywhere() {
  struct stat info;
  if (fstat(kStandardInput, &info) != 0) throw EInOutError("Cannot read standard input. " + LastErrorReason());
  if (S_ISREG(info.st_mode) && lseek(kStandardInput, 0, SEEK_CUR) == 0) return;
  const std::string folder = TemporaryFolder();
  TFileHandle spool = CreateNamelessFile(folder);
  if (!spool) RaiseSpoolError(folder);
  std::vector<char> piece(kSpoolPiece);
  for (;;) {
    const ssize_t got = read(kStandardInput, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw EReadError("Cannot read standard input. " + LastErrorReason());
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(spool.Get(), piece.data() + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) RaiseSpoolError(folder);
      done += put;
    }
  }
  if (dup2(spool.Get(), kStandardInput) < 0) throw EInOutError("Cannot read standard input. " + LastErrorReason());
}

TFileHandle DuplicateStandardInput() {
  TFileHandle copy(fcntl(kStandardInput, F_DUPFD_CLOEXEC, 0));
  if (!copy) throw EFOpenError("Cannot read standard input. " + LastErrorReason());
  return copy;
}

std::optional<TFileStatus> StandardOutputStatus() { return PlainFileStatus(kStandardOutput); }

std::optional<TFileStatus> StandardInputStatus() { return PlainFileStatus(kStandardInput); }

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

}  // namespace cli
