// TNewFile on Linux: openat with O_EXCL and O_NOFOLLOW in the open folder, writes that resume
// after a signal, room reserved with fallocate, futimens, fchmod and fchown through the open file,
// and renameat into place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "archive/archive_format.h"
#include "product/cli/new_file.h"
#include "product/cli/new_file_platform.h"
#include "product/cli/system_error_text.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"

namespace cli {

using namespace archive;
using namespace rtl;

TFileHandle CreateExclusively(const TOpenFolder& folder, const std::string& name, bool& taken) {
  constexpr int kFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  TFileHandle file(openat(folder.Handle(), name.c_str(), kFlags, 0666));
  taken = !file && errno == EEXIST;
  return file;
}

int CurrentProcessId() { return static_cast<int>(getpid()); }

void TNewFile::RemoveTemporary() { unlinkat(folder_.Handle(), temporaryName_.c_str(), 0); }

int32_t TNewFile::Read(void* buffer, int32_t count) {
  if (count <= 0) return 0;
  ssize_t n;
  do n = ::read(file_.Get(), buffer, static_cast<size_t>(count));
  while (n < 0 && errno == EINTR);
  return n < 0 ? 0 : static_cast<int32_t>(n);
}

int32_t TNewFile::Write(const void* buffer, int32_t count) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  for (int32_t left = count; left > 0;) {
    const ssize_t n = ::write(file_.Get(), bytes, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    // A filling disk may take part of a write without an error: the rest is written again, so
    // that the call that fails says why. A write that takes nothing at all found no room.
    if (n == 0) errno = ENOSPC;
    if (n <= 0) RaiseWriteError();
    bytes += n;
    left -= static_cast<int32_t>(n);
  }
  return count < 0 ? 0 : count;
}

int64_t TNewFile::Seek(int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                                                                      : SEEK_END;
  const off_t position = lseek(file_.Get(), static_cast<off_t>(offset), whence);
  if (position < 0) throw EStreamError("Cannot seek in \"" + finalPath_ + "\". " + LastErrorReason());
  return static_cast<int64_t>(position);
}

void TNewFile::SetSize(int64_t newSize) {
  if (ftruncate(file_.Get(), static_cast<off_t>(newSize)) != 0) RaiseWriteError();
}

void TNewFile::SetDateAndAttributes(int32_t fileDate, uint16_t attributes) {
  const std::time_t when = FileDateToUnixTime(fileDate);
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  if (futimens(file_.Get(), times) != 0)
    throw EInOutError("Cannot set the date of \"" + finalPath_ + "\". " + LastErrorReason());
  struct stat info;
  if ((attributes & faReadOnly) && (fstat(file_.Get(), &info) != 0 || fchmod(file_.Get(), info.st_mode & 07555) != 0))
    throw EInOutError("Cannot make \"" + finalPath_ + "\" read-only. " + LastErrorReason());
}

void TNewFile::SetUnixMode(uint32_t permissions) {
  if (fchmod(file_.Get(), static_cast<mode_t>(permissions & 0777)) != 0)
    throw EInOutError("Cannot set the permissions of \"" + finalPath_ + "\". " + LastErrorReason());
}

void TNewFile::SetKeptMode(const TKeptMode& mode) {
  struct stat info;
  if (fstat(file_.Get(), &info) == 0 && (info.st_uid != mode.Owner || info.st_gid != mode.Group)) {
    // Only the owner's own groups (or root) may give a file away; otherwise it stays the user's.
    if (fchown(file_.Get(), mode.Owner, mode.Group) != 0) (void)fchown(file_.Get(), static_cast<uid_t>(-1), mode.Group);
  }
  if (fchmod(file_.Get(), mode.Permissions & 07777) != 0)
    throw EInOutError("Cannot set the permissions of \"" + finalPath_ + "\". " + LastErrorReason());
}

void TNewFile::FlushToDisk() {
  if (fsync(file_.Get()) != 0) RaiseWriteError();
}

void TNewFile::PutInPlace() {
  if (renameat(folder_.Handle(), temporaryName_.c_str(), folder_.Handle(), finalName_.c_str()) != 0)
    throw EInOutError("Cannot write \"" + finalPath_ + "\". " + LastErrorReason());
  temporaryGone_ = true;
  cleanup_.reset();
  file_.Reset();
}

void TNewFile::Reserve(int64_t bytes) {
  if (bytes <= 0) return;
  // Room only: the size stays, so the file ends where its contents end. A file system that cannot
  // reserve is written as before.
  if (fallocate(file_.Get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)) != 0 && LastErrorIsDiskFull())
    RaiseWriteError();
}

std::optional<TKeptMode> ReadKeptMode(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return TKeptMode{static_cast<uint32_t>(info.st_mode & 07777), info.st_uid, info.st_gid};
}

}  // namespace cli
