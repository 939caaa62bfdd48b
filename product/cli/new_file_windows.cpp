// TNewFile on Windows: CREATE_NEW, writes until the disk refuses, times and attributes set
// through the open file, and MoveFileEx into place.
#include <windows.h>

#include <algorithm>

#include "product/cli/new_file.h"
#include "product/cli/new_file_platform.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"
#include "win/wide_text.h"

namespace cli {

using namespace win;
using namespace rtl;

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

}  // namespace

TFileHandle CreateExclusively(const TOpenFolder& folder, const std::string& name, bool& taken) {
  // Deleting stays allowed while it is open, so that an interruption can remove it.
  TFileHandle file(CreateFileW(Utf8ToWide(folder.PathOf(name)).c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  taken = !file && (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS);
  return file;
}

int CurrentProcessId() { return static_cast<int>(GetCurrentProcessId()); }

void TNewFile::RemoveTemporary() {
  const std::wstring path = Utf8ToWide(folder_.PathOf(temporaryName_));
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());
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

void TNewFile::SetSize(int64_t newSize) {
  const int64_t position = Position();
  Seek(newSize, TSeekOrigin::soBeginning);
  if (!SetEndOfFile(file_.Get())) RaiseWriteError();
  Seek(std::min(position, newSize), TSeekOrigin::soBeginning);
}

void TNewFile::SetDateAndAttributes(int32_t fileDate, uint16_t attributes) {
  FILETIME local, utc;
  const uint32_t stamp = static_cast<uint32_t>(fileDate);
  const bool dated = DosDateTimeToFileTime(static_cast<WORD>(stamp >> 16), static_cast<WORD>(stamp), &local) &&
                     LocalFileTimeToFileTime(&local, &utc);
  if (!SetBasicInfo(file_.Get(), dated ? &utc : nullptr, attributes & kKeptAttributes))
    throw EInOutError("Cannot set the date and attributes of \"" + finalPath_ + "\". " + LastErrorReason());
}

void TNewFile::SetUnixMode(uint32_t) {}

void TNewFile::SetKeptMode(const TKeptMode& mode) {
  if (!SetBasicInfo(file_.Get(), nullptr, mode.Permissions & kKeptAttributes))
    throw EInOutError("Cannot set the attributes of \"" + finalPath_ + "\". " + LastErrorReason());
}

void TNewFile::FlushToDisk() {
  if (!FlushFileBuffers(file_.Get())) RaiseWriteError();
}

void TNewFile::PutInPlace() {
  file_.Reset();
  const std::wstring temporary = Utf8ToWide(folder_.PathOf(temporaryName_));
  const std::wstring finalPath = Utf8ToWide(finalPath_);
  if (!MoveFileExW(temporary.c_str(), finalPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // A read-only file refuses to be replaced: clear its attribute and try once more.
    const std::string reason = LastErrorReason();
    if (folder_.KindOf(finalName_) != TNameKind::File) throw EInOutError("Cannot write \"" + finalPath_ + "\". " + reason);
    SetFileAttributesW(finalPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!MoveFileExW(temporary.c_str(), finalPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      throw EInOutError("Cannot write \"" + finalPath_ + "\". " + LastErrorReason());
  }
  temporaryGone_ = true;
  cleanup_.reset();
}

void TNewFile::Reserve(int64_t bytes) {
  if (bytes <= 0) return;
  // The allocation grows, the end of file stays. A volume that cannot reserve is written as before.
  FILE_ALLOCATION_INFO info{};
  info.AllocationSize.QuadPart = bytes;
  if (!SetFileInformationByHandle(file_.Get(), FileAllocationInfo, &info, sizeof info) && LastErrorIsDiskFull())
    RaiseWriteError();
}

std::optional<TKeptMode> ReadKeptMode(const std::string& path) {
  const DWORD a = GetFileAttributesW(Utf8ToWide(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  TKeptMode mode;
  mode.Permissions = a & kKeptAttributes;
  return mode;
}

}  // namespace cli
