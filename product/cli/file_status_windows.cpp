// What a path names, on Windows: file attributes, the open file's information, and the final
// path of a reparse point.
#include "product/cli/file_status.h"

#include <windows.h>

#include "archive/archive_format.h"
#include "product/cli/file_handle.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"

using namespace archive;
using namespace win;
using namespace rtl;

TFileFacts ReadFileFacts(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
    throw EInOutError("Cannot read \"" + path + "\". " + LastErrorReason());
  TFileFacts facts;
  facts.Size = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  facts.Attributes = static_cast<uint16_t>(data.dwFileAttributes & (faReadOnly | faHidden | faSysFile | faArchive));
  FILETIME local;
  WORD date = 0, time = 0;
  if (FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) && FileTimeToDosDateTime(&local, &date, &time))
    facts.FileDate = static_cast<int32_t>((static_cast<uint32_t>(date) << 16) | time);
  return facts;
}

std::optional<TFileStatus> ReadFileStatus(const std::string& path) {
  TFileHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file || !GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  TFileStatus status;
  status.Identity = {info.dwVolumeSerialNumber, (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  status.Size = (static_cast<int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  status.Links = info.nNumberOfLinks;
  status.IsFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.IsRegular = !status.IsFolder && GetFileType(file.Get()) == FILE_TYPE_DISK;
  return status;
}

bool IsDirectory(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsRegularFile(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> ResolveLinks(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  TFileHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  char target[MAX_PATH * 4];
  const DWORD n = file ? GetFinalPathNameByHandleA(file.Get(), target, sizeof target, FILE_NAME_NORMALIZED) : 0;
  if (n == 0 || n >= sizeof target) return std::nullopt;
  std::string resolved(target, n);
  if (resolved.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + resolved.substr(8);
  if (resolved.rfind("\\\\?\\", 0) == 0) return resolved.substr(4);
  return resolved;
}

std::string AbsolutePath(const std::string& path) {
  char absolute[MAX_PATH * 4];
  const DWORD n = GetFullPathNameA(path.c_str(), sizeof absolute, absolute, nullptr);
  return n == 0 || n >= sizeof absolute ? path : std::string(absolute, n);
}
