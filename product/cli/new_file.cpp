// TNewFile: exclusive creation, checked writes, dates and modes set through the open file, and the
// final rename (or copy into a hard-linked file).
#include "product/cli/new_file.h"

#include <atomic>
#include <cerrno>
#include <vector>

#include "archive/archive_format.h"
#include "product/cli/file_system.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

constexpr int kMostNameAttempts = 1000;   // temporary names tried before giving up
constexpr int32_t kCopyBlock = 65536;     // bytes moved per step when copying into a file
std::atomic<unsigned> temporaryCounter{0};  // makes the temporary names of one run distinct

std::string TemporaryName() {
  return ".vellamix-" + std::to_string(CurrentProcessId()) + "-" + std::to_string(temporaryCounter++) + ".part";
}

}  // namespace

#ifdef _WIN32

namespace {

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE;

// Sets the last-write time (when given) and the attribute bits of an open file.
bool SetBasicInfo(HANDLE file, const FILETIME* lastWrite, DWORD attributes) {
  FILE_BASIC_INFO info{};  // zero times are left unchanged
  if (lastWrite != nullptr) {
    info.LastWriteTime.LowPart = lastWrite->dwLowDateTime;
    info.LastWriteTime.HighPart = static_cast<LONG>(lastWrite->dwHighDateTime);
  }
  info.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
  return SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info) != 0;
}

TFileHandle CreateExclusively(const TOpenFolder& folder, const std::string& name, bool& taken) {
  // Deleting stays allowed while it is open, so that an interruption can remove it.
  TFileHandle file(CreateFileA(folder.PathOf(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  taken = !file && (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS);
  return file;
}

}  // namespace

void TNewFile::RemoveTemporary() {
  const std::string path = folder_.PathOf(temporaryName_);
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

int32_t TNewFile::Read(void* buffer, int32_t count) {
  DWORD read = 0;
  if (count <= 0 || !ReadFile(file_.Get(), buffer, static_cast<DWORD>(count), &read, nullptr)) return 0;
  return static_cast<int32_t>(read);
}

int32_t TNewFile::Write(const void* buffer, int32_t count) {
  // A disk filling up may take part of a write without an error: the rest is written again, so
  // that the call that fails says why. A write that takes nothing at all found no room.
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  for (int32_t left = count; left > 0;) {
    DWORD written = 0;
    if (!WriteFile(file_.Get(), bytes, static_cast<DWORD>(left), &written, nullptr)) RaiseWriteError();
    if (written == 0) {
      SetLastError(ERROR_HANDLE_DISK_FULL);
      RaiseWriteError();
    }
    bytes += written;
    left -= static_cast<int32_t>(written);
  }
  return count < 0 ? 0 : count;
}

int64_t TNewFile::Seek(int64_t offset, TSeekOrigin origin) {
  const DWORD how = origin == TSeekOrigin::soBeginning ? FILE_BEGIN : origin == TSeekOrigin::soCurrent ? FILE_CURRENT
                                                                                                         : FILE_END;
  LARGE_INTEGER distance, position;
  distance.QuadPart = offset;
  if (!SetFilePointerEx(file_.Get(), distance, &position, how))
    throw EStreamError("Cannot seek in \"" + finalPath_ + "\". " + LastErrorReason());
  return position.QuadPart;
}

void TNewFile::SetDateAndAttributes(int32_t fileDate, uint16_t attributes) {
  FILETIME local, utc;
  const uint32_t stamp = static_cast<uint32_t>(fileDate);
  const bool dated = DosDateTimeToFileTime(static_cast<WORD>(stamp >> 16), static_cast<WORD>(stamp), &local) &&
                     LocalFileTimeToFileTime(&local, &utc);
  if (!SetBasicInfo(file_.Get(), dated ? &utc : nullptr, attributes & kKeptAttributes))
    throw EInOutError("Cannot set the date and attributes of \"" + finalPath_ + "\". " + LastErrorReason());
}

void TNewFile::SetKeptMode(const TKeptMode& mode) {
  if (!SetBasicInfo(file_.Get(), nullptr, mode.Permissions & kKeptAttributes))
    throw EInOutError("Cannot set the attributes of \"" + finalPath_ + "\". " + LastErrorReason());
}

void TNewFile::FlushToDisk() {
  if (!FlushFileBuffers(file_.Get())) RaiseWriteError();
}

void TNewFile::PutInPlace() {
  file_.Reset();
  const std::string temporary = folder_.PathOf(temporaryName_);
  if (!MoveFileExA(temporary.c_str(), finalPath_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // A read-only file refuses to be replaced: clear its attribute and try once more.
    const std::string reason = LastErrorReason();
    if (folder_.KindOf(finalName_) != TNameKind::File) throw EInOutError("Cannot write \"" + finalPath_ + "\". " + reason);
    SetFileAttributesA(finalPath_.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!MoveFileExA(temporary.c_str(), finalPath_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      throw EInOutError("Cannot write \"" + finalPath_ + "\". " + LastErrorReason());
  }
  temporaryGone_ = true;
  cleanup_.reset();
}

void TNewFile::CopyIntoExisting() {
  TFileHandle target(CreateFileA(finalPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  std::vector<uint8_t> block(kCopyBlock);
  Seek(0, TSeekOrigin::soBeginning);
  bool copied = static_cast<bool>(target);
  for (int32_t n; copied && (n = Read(block.data(), kCopyBlock)) > 0;) {
    DWORD written = 0;
    copied = WriteFile(target.Get(), block.data(), static_cast<DWORD>(n), &written, nullptr) &&
             written == static_cast<DWORD>(n);
  }
  copied = copied && SetEndOfFile(target.Get()) && FlushFileBuffers(target.Get());
  if (!copied) KeepTemporaryAndRaise();
}

std::optional<TKeptMode> ReadKeptMode(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  TKeptMode mode;
  mode.Permissions = a & kKeptAttributes;
  return mode;
}

#else

namespace {

TFileHandle CreateExclusively(const TOpenFolder& folder, const std::string& name, bool& taken) {
  constexpr int kFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  TFileHandle file(openat(folder.Handle(), name.c_str(), kFlags, 0666));
  taken = !file && errno == EEXIST;
  return file;
}

}  // namespace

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

void TNewFile::SetDateAndAttributes(int32_t fileDate, uint16_t attributes) {
  const std::time_t when = FileDateToUnixTime(fileDate);
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  if (futimens(file_.Get(), times) != 0)
    throw EInOutError("Cannot set the date of \"" + finalPath_ + "\". " + LastErrorReason());
  struct stat info;
  if ((attributes & faReadOnly) && (fstat(file_.Get(), &info) != 0 || fchmod(file_.Get(), info.st_mode & 07555) != 0))
    throw EInOutError("Cannot make \"" + finalPath_ + "\" read-only. " + LastErrorReason());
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

void TNewFile::CopyIntoExisting() {
  TFileHandle target(openat(folder_.Handle(), finalName_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  std::vector<uint8_t> block(kCopyBlock);
  Seek(0, TSeekOrigin::soBeginning);
  bool copied = static_cast<bool>(target);
  int64_t size = 0;
  for (int32_t n; copied && (n = Read(block.data(), kCopyBlock)) > 0; size += n)
    copied = ::write(target.Get(), block.data(), static_cast<size_t>(n)) == n;
  copied = copied && ftruncate(target.Get(), static_cast<off_t>(size)) == 0 && fsync(target.Get()) == 0;
  if (!copied) KeepTemporaryAndRaise();
}

std::optional<TKeptMode> ReadKeptMode(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return TKeptMode{static_cast<uint32_t>(info.st_mode & 07777), info.st_uid, info.st_gid};
}

#endif

TNewFile::TNewFile(const TOpenFolder& folder, std::string finalName)
    : folder_(folder), finalName_(std::move(finalName)), finalPath_(folder.PathOf(finalName_)) {
  const TCreatingTemporary creating;  // until the file is registered for removal on interruption
  for (int attempt = 0; attempt < kMostNameAttempts && !file_; ++attempt) {
    temporaryName_ = TemporaryName();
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

void TNewFile::KeepTemporaryAndRaise() {
  const std::string reason = LastErrorReason();
  temporaryGone_ = true;
  cleanup_.reset();
  throw EWriteError("Cannot write \"" + finalPath_ + "\". " + reason + " Its new contents are kept in \"" +
                    folder_.PathOf(temporaryName_) + "\"");
}
