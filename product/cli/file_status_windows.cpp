// What a path names, on Windows: file attributes, the open file's information, and the final
// path of a reparse point.
#include "product/cli/file_status.h"

#include <windows.h>

#include <iterator>

#include "archive/archive_format.h"
#include "product/cli/file_handle.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"
#include "win/wide_text.h"

namespace cli {

using namespace archive;
using namespace win;
using namespace rtl;

// Utf8ToWide lets names that the ANSI code page cannot spell reach the wide API.
TFileFacts ReadFileFacts(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data))
    throw EInOutError("Cannot read \"" + path + "\". " + LastErrorReason());
  TFileFacts facts;
  // The size comes in two 32-bit halves, joined as high shifted by 32 and or'ed with low. A high
  // half of 1 and a low half of 5 give 4294967301.
  facts.Size = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  // Only the read-only, hidden, system and archive bits survive. The folder, reparse and other
  // bits are masked away, so the value fits the 16-bit field.
  facts.Attributes = static_cast<uint16_t>(data.dwFileAttributes & (faReadOnly | faHidden | faSysFile | faArchive));
  FILETIME local;
  WORD date = 0, time = 0;
  // The MS-DOS date goes in the high 16 bits and the time in the low 16 bits. If either conversion
  // fails, FileDate stays 0.
  if (FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) && FileTimeToDosDateTime(&local, &date, &time))
    facts.FileDate = static_cast<int32_t>((static_cast<uint32_t>(date) << 16) | time);
  return facts;
}

// Access 0 with FILE_FLAG_BACKUP_SEMANTICS lets folders open as well as files, and the full share
// flags avoid failing on files others hold open. Reparse points are followed, so the status is
// that of the target.
std::optional<TFileStatus> ReadFileStatus(const std::string& path) {
  TFileHandle file(CreateFileW(Utf8ToWide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file || !GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  TFileStatus status;
  status.Identity = {info.dwVolumeSerialNumber, (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  status.Size = (static_cast<int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  status.Links = info.nNumberOfLinks;
  status.IsFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // GetFileType separates a file on disk from a pipe or a character device, which have no folder
  // bit either.
  status.IsRegular = !status.IsFolder && GetFileType(file.Get()) == FILE_TYPE_DISK;
  return status;
}

bool IsDirectory(const std::string& path) {
  const DWORD a = GetFileAttributesW(Utf8ToWide(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsRegularFile(const std::string& path) {
  const DWORD a = GetFileAttributesW(Utf8ToWide(path).c_str());
  // Unlike ReadFileStatus, only the folder bit is checked here, so anything that is not a folder
  // counts.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Only reparse points are resolved. A path without that attribute, or one whose attributes cannot
// be read, comes back unchanged.
std::optional<std::string> ResolveLinks(const std::string& path) {
  const DWORD a = GetFileAttributesW(Utf8ToWide(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  TFileHandle file(CreateFileW(Utf8ToWide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  wchar_t target[MAX_PATH * 4];
  const DWORD n = file ? GetFinalPathNameByHandleW(file.Get(), target, std::size(target), FILE_NAME_NORMALIZED) : 0;
  // A result at least the buffer's size is the length needed rather than a path. That result, like
  // 0, gives nothing.
  if (n == 0 || n >= std::size(target)) return std::nullopt;
  const std::string resolved = WideToUtf8(std::wstring_view(target, n));
  // The final path carries the long-path prefix. "\\?\UNC\server\share" becomes "\\server\share",
  // and "\\?\C:\dir" becomes "C:\dir".
  if (resolved.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + resolved.substr(8);
  if (resolved.rfind("\\\\?\\", 0) == 0) return resolved.substr(4);
  return resolved;
}

// GetFullPathNameW works on the text alone. It neither requires the path to exist nor resolves
// links, unlike realpath on Linux.
std::string AbsolutePath(const std::string& path) {
  wchar_t absolute[MAX_PATH * 4];
  const DWORD n = GetFullPathNameW(Utf8ToWide(path).c_str(), std::size(absolute), absolute, nullptr);
  return n == 0 || n >= std::size(absolute) ? path : WideToUtf8(std::wstring_view(absolute, n));
}

}  // namespace cli
