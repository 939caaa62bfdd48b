// TReadOnlyFile on Linux: pread, which names its position and leaves the descriptor's alone.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "product/cli/read_only_file.h"
#include "product/cli/standard_archive.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

// The path "-", once standard input was taken as the archive, opens a duplicate of standard input.
// Any other path is opened read-only, and the descriptor is closed in programs this one executes.
TReadOnlyFile::TReadOnlyFile(const std::string& path)
    : path_(path),
      file_(ReadsStandardInput(path) ? DuplicateStandardInput() : TFileHandle(open(path.c_str(), O_RDONLY | O_CLOEXEC))) {
  struct stat info;
  // A failed open and a failed fstat both raise EFOpenError with the system's reason. The size is
  // taken from the open descriptor, so it is the size of the very file that was opened.
  if (!file_ || fstat(file_.Get(), &info) != 0)
    throw EFOpenError("Cannot open file \"" + path + "\". " + LastErrorReason());
  size_ = static_cast<int64_t>(info.st_size);
}

int32_t TReadOnlyFile::ReadAt(int64_t position, void* buffer, int32_t count) const {
  // Reads are limited to the size taken at opening. With size 100, position 90 and count 64, ten
  // bytes are read; at position 120, none are read and 0 is returned.
  count = static_cast<int32_t>(std::clamp<int64_t>(size_ - position, 0, count));
  if (count == 0) return 0;
  ssize_t n;
  // A pread interrupted by a signal before it read anything is retried. A short read is returned
  // as it is, with its count.
  do n = pread(file_.Get(), buffer, static_cast<size_t>(count), static_cast<off_t>(position));
  while (n < 0 && errno == EINTR);
  if (n < 0) throw EReadError("Cannot read \"" + path_ + "\". " + LastErrorReason());
  return static_cast<int32_t>(n);
}

}  // namespace cli
