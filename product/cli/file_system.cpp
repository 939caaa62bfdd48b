// File-system operations: Win32 ANSI calls on Windows, POSIX calls elsewhere.
#include "product/cli/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "archive/archive_format.h"
#include "product/cli/file_handle.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The same reason text goes to skipped for a link to a folder on both platforms, so their reports
// read alike.
constexpr const char* kFolderLinkSkipped = "a link to a folder (links to folders are not followed)";

// strchr also finds the terminating null, so without the second test '\0' would count as a
// separator.
bool IsAnySeparator(char c) { return std::strchr(PathSeparators, c) != nullptr && c != '\0'; }

#ifdef _WIN32

// Walks the folder in a fixed order, listing this folder's files first, sorted by relative path,
// then each subfolder by name, depth first. A reparse point that is no folder is listed with size
// 0. A reparse folder goes to skipped and is never entered.
void WalkFolder(const std::string& folder, const std::string& prefix, const TSkipped& skipped,
                std::vector<TFoundFile>& out) {
  WIN32_FIND_DATAA found;
  // "*" matches every name, "." and ".." included, which the loop drops. A folder that cannot be
  // listed raises EInOutError and ends the whole walk.
  const TFindHandle search(FindFirstFileA(JoinPath(folder, "*").c_str(), &found));
  if (!search) throw EInOutError("Cannot read folder \"" + folder + "\". " + LastErrorReason());
  std::vector<TFoundFile> files;
  std::vector<std::string> folders;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      files.push_back({prefix + name, link ? 0 : (static_cast<int64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow});
    else if (link)
      skipped(JoinPath(folder, name), kFolderLinkSkipped);
    else
      folders.push_back(name);
  } while (FindNextFileA(search.Get(), &found));
  // FindFirstFileA returns names in the file system's own order. Sorting makes the output the same
  // wherever it runs.
  std::sort(files.begin(), files.end(), [](const TFoundFile& a, const TFoundFile& b) { return a.Relative < b.Relative; });
  out.insert(out.end(), files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  // Subfolder prefixes use a backslash here, so relative paths read "a\b\file" on Windows.
  for (const std::string& name : folders) WalkFolder(JoinPath(folder, name), prefix + name + "\\", skipped, out);
}

#else

// An open folder listing, closed when it goes.
struct TFolderListingCloser {
  // closedir runs when the listing's unique_ptr goes, also when an exception leaves FolderNames.
  void operator()(DIR* listing) const { closedir(listing); }
};
using TFolderListing = std::unique_ptr<DIR, TFolderListingCloser>;

// The names in a folder but "." and ".."; raises EInOutError when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder) {
  // Names come in readdir's order, unsorted; WalkFolder sorts them.
  const TFolderListing listing(opendir(folder.c_str()));
  if (!listing) throw EInOutError("Cannot read folder \"" + folder + "\". " + LastErrorReason());
  std::vector<std::string> names;
  while (const dirent* item = readdir(listing.get())) {
    const std::string name = item->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

// Why a link is left out, from the failure of following it or what it leads to.
std::string SkippedLinkReason(int error, const struct stat* target) {
  // error is the errno of the failed stat. ELOOP reads as a loop and ENOENT as a link to nothing.
  // Any other error gives strerror's text in parentheses.
  if (target == nullptr)
    return error == ELOOP ? "a loop of links" : error == ENOENT ? "a link to nothing" : std::string("a link that cannot be followed (") + std::strerror(error) + ")";
  return S_ISDIR(target->st_mode) ? kFolderLinkSkipped : "a link to a pipe, socket or device";
}

// The names are sorted once, then files and followed links are pushed in that order while folders
// wait. Each subfolder is walked only after every file of this folder, giving the same order as on
// Windows but with "/" prefixes.
void WalkFolder(const std::string& folder, const std::string& prefix, const TSkipped& skipped,
                std::vector<TFoundFile>& out) {
  std::vector<std::string> names = FolderNames(folder);
  std::sort(names.begin(), names.end());
  std::vector<std::string> folders;
  for (const std::string& name : names) {
    struct stat info;
    const std::string path = JoinPath(folder, name);
    // lstat rather than stat, so a link is seen as a link and never walked into as a folder. A
    // name that vanishes or cannot be read ends the walk.
    if (lstat(path.c_str(), &info) != 0) throw EInOutError("Cannot read \"" + path + "\". " + LastErrorReason());
    if (S_ISLNK(info.st_mode)) {
      struct stat target;
      // errno is read in the skipped call right after this stat, before anything else can change
      // it. A link to a regular file is listed with its target's size.
      const bool followed = stat(path.c_str(), &target) == 0;
      if (followed && S_ISREG(target.st_mode))
        out.push_back({prefix + name, target.st_size});
      else
        skipped(path, SkippedLinkReason(errno, followed ? &target : nullptr));
    } else if (S_ISDIR(info.st_mode)) {
      folders.push_back(name);
    } else if (S_ISREG(info.st_mode)) {
      out.push_back({prefix + name, info.st_size});
    } else {
      // Pipes, sockets and devices are reported to skipped and left out, never listed.
      skipped(path, S_ISFIFO(info.st_mode) ? "a named pipe" : S_ISSOCK(info.st_mode) ? "a socket" : "a device");
    }
  }
  for (const std::string& name : folders) WalkFolder(JoinPath(folder, name), prefix + name + "/", skipped, out);
}

#endif

}  // namespace

#ifdef _WIN32

// The system's text for the last error, with its trailing line break and spaces stripped. Codes
// without text read "Error N".
std::string LastErrorReason() {
  const DWORD code = GetLastError();
  char text[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof text,
                 nullptr);
  std::string reason = text;
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
  return reason.empty() ? "Error " + std::to_string(code) : reason;
}

// Both codes the system uses for a full disk count, so a caller can stop instead of failing entry
// after entry.
bool LastErrorIsDiskFull() {
  const DWORD code = GetLastError();
  return code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL;
}

int CurrentProcessId() { return static_cast<int>(GetCurrentProcessId()); }

// The ANSI version: the path must be spellable in the code page. Attributes and date are built as
// in the wide version.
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

// As above, opening folders too and following reparse points. Any failure to open or query gives
// nothing.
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

// The buffer is counted in bytes for the ANSI call. The long-path prefixes are stripped as in the
// wide version.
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

// True when the folder was made here. False when anything of that name is already there, whether a
// file or a folder, so callers must check what it is. Any other failure raises.
bool CreateNewFolder(const std::string& path) {
  if (CreateDirectoryA(path.c_str(), nullptr)) return true;
  if (GetLastError() == ERROR_ALREADY_EXISTS) return false;
  throw EInOutError("Cannot create folder \"" + path + "\". " + LastErrorReason());
}

// Subfolders are handled first, so a parent emptied by them can go too. RemoveDirectoryA fails on
// a folder that still holds anything, and that failure is ignored. Reparse folders are not
// entered.
void RemoveEmptyFolders(const std::string& path) {
  WIN32_FIND_DATAA found;
  if (const TFindHandle search{FindFirstFileA(JoinPath(path, "*").c_str(), &found)}) {
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != ".." && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
          !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveEmptyFolders(JoinPath(path, name));
    } while (FindNextFileA(search.Get(), &found));
  }
  RemoveDirectoryA(path.c_str());
}

#else

// Reads errno, so it must be called before another call can overwrite it.
std::string LastErrorReason() { return std::strerror(errno); }

// ENOSPC is a full device and EDQUOT an exceeded quota; both end writing alike.
bool LastErrorIsDiskFull() { return errno == ENOSPC || errno == EDQUOT; }

int CurrentProcessId() { return static_cast<int>(getpid()); }

TFileFacts ReadFileFacts(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) throw EInOutError("Cannot read \"" + path + "\". " + LastErrorReason());
  TFileFacts facts;
  facts.Size = info.st_size;
  facts.FileDate = UnixTimeToFileDate(info.st_mtime);
  facts.Attributes = faArchive | ((info.st_mode & S_IWUSR) ? 0 : faReadOnly);
  return facts;
}

std::optional<TFileStatus> ReadFileStatus(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  TFileStatus status;
  status.Identity = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
  status.Size = info.st_size;
  status.Links = static_cast<uint32_t>(info.st_nlink);
  status.IsFolder = S_ISDIR(info.st_mode);
  status.IsRegular = S_ISREG(info.st_mode);
  return status;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> ResolveLinks(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

// 0777 is trimmed by the process umask. EEXIST means any name already there, not only a folder.
bool CreateNewFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0777) == 0) return true;
  if (errno == EEXIST) return false;
  throw EInOutError("Cannot create folder \"" + path + "\". " + LastErrorReason());
}

// Depth first: lstat keeps links to folders from being entered. rmdir fails on anything not empty,
// and that failure is ignored, so only empty folders go.
void RemoveEmptyFolders(const std::string& path) {
  try {
    for (const std::string& name : FolderNames(path)) {
      struct stat info;
      if (lstat(JoinPath(path, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) RemoveEmptyFolders(JoinPath(path, name));
    }
  } catch (const EInOutError&) {
    // A folder that cannot be read is not empty as far as anyone can tell: it stays.
    return;
  }
  rmdir(path.c_str());
}

#endif

// Relative paths start without a separator, since the top prefix is empty, and follow WalkFolder's
// order.
std::vector<TFoundFile> ListFilesBelow(const std::string& folder, const TSkipped& skipped) {
  std::vector<TFoundFile> out;
  WalkFolder(folder, "", skipped, out);
  return out;
}

// "a/b//" becomes "a/b". "/" stays because of the size check, and "C:\" (3 characters with ':'
// second) stays too.
std::string StripTrailingSeparators(std::string path) {
  // A root ("/", "C:\\") keeps its separator.
  while (path.size() > 1 && IsAnySeparator(path.back()) && !(path.size() == 3 && path[1] == ':')) path.pop_back();
  return path;
}

// "a/b/c" gives "a/b", "/x" gives "/", "C:\x" gives "C:\", "/" gives "/", and a bare "x" gives "".
std::string ParentFolder(const std::string& path) {
  const std::string p = StripTrailingSeparators(path);
  size_t i = p.size();
  while (i > 0 && !IsAnySeparator(p[i - 1])) --i;
  if (i == 0) return "";
  // "/x" and "C:\x" keep their root separator; elsewhere the separator goes.
  std::string parent = p.substr(0, i - 1);
  // In "/x", i is 1, so the parent without the separator is empty. In "C:\x" it is "C:". Both keep
  // the separator instead, giving "/" and "C:\".
  if (parent.empty() || parent.back() == ':') parent = p.substr(0, i);
  return StripTrailingSeparators(parent);
}

// "a/b/" gives "b", and a path without a separator comes back whole.
std::string LastComponent(const std::string& path) {
  const std::string p = StripTrailingSeparators(path);
  size_t i = p.size();
  while (i > 0 && !IsAnySeparator(p[i - 1])) --i;
  return p.substr(i);
}

// Only the last dot counts, so "a.tar.gz" gives "a.tar". A name starting with its only dot, such
// as ".profile", stays whole.
std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// An empty folder gives the name alone. A folder already ending in a separator gets no second one,
// so "C:\" plus "x" gives "C:\x".
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return IsAnySeparator(folder.back()) ? folder + name : folder + PathSeparator + name;
}
