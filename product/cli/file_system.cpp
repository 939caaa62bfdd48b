// File-system operations: Win32 ANSI calls on Windows, POSIX calls elsewhere.
#include "product/cli/file_system.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "archive/archive_format.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#endif

namespace {

bool IsAnySeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

std::atomic<unsigned> temporaryCounter{0};  // makes temporary names of one run distinct

#ifdef _WIN32
[[noreturn]] void RaiseLastError(const std::string& what, const std::string& path) {
  const DWORD code = GetLastError();
  char text[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof text,
                 nullptr);
  std::string reason = text;
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
  throw EInOutError(what + " \"" + path + "\". " + reason);
}

void WalkFolder(const std::string& folder, const std::string& prefix, std::vector<std::string>& out) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(JoinPath(folder, "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) RaiseLastError("Cannot read folder", folder);
  std::vector<std::string> folders;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) folders.push_back(name);
    } else {
      out.push_back(prefix + name);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(folders.begin(), folders.end());
  for (const std::string& name : folders) WalkFolder(JoinPath(folder, name), prefix + name + "\\", out);
}
#else
[[noreturn]] void RaiseErrno(const std::string& what, const std::string& path) {
  throw EInOutError(what + " \"" + path + "\". " + std::strerror(errno));
}

void WalkFolder(const std::string& folder, const std::string& prefix, std::vector<std::string>& out) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) RaiseErrno("Cannot read folder", folder);
  std::vector<std::string> names;
  while (const dirent* item = readdir(dir)) {
    const std::string name = item->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  std::vector<std::string> folders;
  for (const std::string& name : names) {
    struct stat info;
    const std::string path = JoinPath(folder, name);
    if (lstat(path.c_str(), &info) != 0) RaiseErrno("Cannot read", path);
    if (S_ISDIR(info.st_mode)) folders.push_back(name);
    else if (S_ISREG(info.st_mode) || (S_ISLNK(info.st_mode) && IsRegularFile(path))) out.push_back(prefix + name);
  }
  for (const std::string& name : folders) WalkFolder(JoinPath(folder, name), prefix + name + "/", out);
}
#endif

}  // namespace

#ifdef _WIN32

TFileFacts ReadFileFacts(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) RaiseLastError("Cannot read", path);
  TFileFacts facts;
  facts.Size = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  facts.Attributes = static_cast<uint16_t>(data.dwFileAttributes & (faReadOnly | faHidden | faSysFile | faArchive));
  FILETIME local;
  WORD date = 0, time = 0;
  if (FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) && FileTimeToDosDateTime(&local, &date, &time))
    facts.FileDate = static_cast<int32_t>((static_cast<uint32_t>(date) << 16) | time);
  return facts;
}

void ApplyFileFacts(const std::string& path, int32_t fileDate, uint16_t attributes) {
  FILETIME local, utc;
  const uint32_t stamp = static_cast<uint32_t>(fileDate);
  if (DosDateTimeToFileTime(static_cast<WORD>(stamp >> 16), static_cast<WORD>(stamp), &local) &&
      LocalFileTimeToFileTime(&local, &utc)) {
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) RaiseLastError("Cannot set the date of", path);
    const BOOL ok = SetFileTime(file, nullptr, nullptr, &utc);
    CloseHandle(file);
    if (!ok) RaiseLastError("Cannot set the date of", path);
  }
  const DWORD bits = attributes & (faReadOnly | faHidden | faSysFile | faArchive);
  if (!SetFileAttributesA(path.c_str(), bits == 0 ? FILE_ATTRIBUTE_NORMAL : bits))
    RaiseLastError("Cannot set the attributes of", path);
}

bool IsDirectory(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsRegularFile(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool SameFile(const std::string& a, const std::string& b) {
  auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const BOOL ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return ok != 0;
  };
  BY_HANDLE_FILE_INFORMATION x, y;
  return identity(a, x) && identity(b, y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
         x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

void MoveOverFile(const std::string& temporary, const std::string& target) {
  if (MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return;
  // A read-only target refuses to be replaced: clear its attribute and try once more.
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) RaiseLastError("Cannot write", target);
}

void RemoveQuietly(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!DeleteFileA(path.c_str())) RemoveDirectoryA(path.c_str());
}

bool CreateNewFolder(const std::string& path) {
  if (CreateDirectoryA(path.c_str(), nullptr)) return true;
  if (GetLastError() == ERROR_ALREADY_EXISTS) return false;
  RaiseLastError("Cannot create folder", path);
}

static int CurrentProcessId() { return static_cast<int>(GetCurrentProcessId()); }

#else

TFileFacts ReadFileFacts(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) RaiseErrno("Cannot read", path);
  TFileFacts facts;
  facts.Size = info.st_size;
  facts.FileDate = UnixTimeToFileDate(info.st_mtime);
  facts.Attributes = faArchive | ((info.st_mode & S_IWUSR) ? 0 : faReadOnly);
  return facts;
}

void ApplyFileFacts(const std::string& path, int32_t fileDate, uint16_t attributes) {
  const std::time_t when = FileDateToUnixTime(fileDate);
  const struct timeval times[2] = {{when, 0}, {when, 0}};
  if (utimes(path.c_str(), times) != 0) RaiseErrno("Cannot set the date of", path);
  if (attributes & faReadOnly) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || chmod(path.c_str(), info.st_mode & 07555) != 0)
      RaiseErrno("Cannot make read-only", path);
  }
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat x, y;
  return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

void MoveOverFile(const std::string& temporary, const std::string& target) {
  if (std::rename(temporary.c_str(), target.c_str()) != 0) RaiseErrno("Cannot write", target);
}

void RemoveQuietly(const std::string& path) { std::remove(path.c_str()); }

bool CreateNewFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0777) == 0) return true;
  if (errno == EEXIST) return false;
  RaiseErrno("Cannot create folder", path);
}

static int CurrentProcessId() { return static_cast<int>(getpid()); }

#endif

std::vector<std::string> ListFilesBelow(const std::string& folder) {
  std::vector<std::string> out;
  WalkFolder(folder, "", out);
  return out;
}

void RemoveTreeQuietly(const std::string& path) {
  if (!IsDirectory(path)) {
    RemoveQuietly(path);
    return;
  }
  try {
    for (const std::string& file : ListFilesBelow(path)) RemoveQuietly(JoinPath(path, file));
  } catch (const Exception&) {
    // Whatever cannot be listed stays; the folders below are removed where they are empty.
  }
  // Folders deepest first: a folder's path is longer than its parent's.
  std::vector<std::string> folders;
  std::vector<std::string> pending{path};
  while (!pending.empty()) {
    const std::string folder = pending.back();
    pending.pop_back();
    folders.push_back(folder);
#ifdef _WIN32
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(JoinPath(folder, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != ".." && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        pending.push_back(JoinPath(folder, name));
    } while (FindNextFileA(search, &found));
    FindClose(search);
#else
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) continue;
    while (const dirent* item = readdir(dir)) {
      const std::string name = item->d_name;
      if (name != "." && name != ".." && IsDirectory(JoinPath(folder, name))) pending.push_back(JoinPath(folder, name));
    }
    closedir(dir);
#endif
  }
  std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& folder : folders) RemoveQuietly(folder);
}

std::string StripTrailingSeparators(std::string path) {
  // A root ("/", "C:\\") keeps its separator.
  while (path.size() > 1 && IsAnySeparator(path.back()) && !(path.size() == 3 && path[1] == ':')) path.pop_back();
  return path;
}

std::string ParentFolder(const std::string& path) {
  const std::string p = StripTrailingSeparators(path);
  size_t i = p.size();
  while (i > 0 && !IsAnySeparator(p[i - 1])) --i;
  if (i == 0) return "";
  // "/x" and "C:\x" keep their root separator; elsewhere the separator goes.
  std::string parent = p.substr(0, i - 1);
  if (parent.empty() || parent.back() == ':') parent = p.substr(0, i);
  return StripTrailingSeparators(parent);
}

std::string LastComponent(const std::string& path) {
  const std::string p = StripTrailingSeparators(path);
  size_t i = p.size();
  while (i > 0 && !IsAnySeparator(p[i - 1])) --i;
  return p.substr(i);
}

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return IsAnySeparator(folder.back()) ? folder + name : folder + PathSeparator + name;
}

std::string TemporaryNameBeside(const std::string& path) {
  for (;;) {
    std::string name(1, '.');
    name.append(LastComponent(path)).append(".").append(std::to_string(CurrentProcessId()));
    name.append("-").append(std::to_string(temporaryCounter++)).append(".part");
    const std::string candidate = JoinPath(ParentFolder(path), name);
    if (!PathExists(candidate)) return candidate;
  }
}
