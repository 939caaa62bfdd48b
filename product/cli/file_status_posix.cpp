// What a path names, on Linux: stat and lstat, realpath for links.
#include "product/cli/file_status.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "archive/archive_format.h"
#include "product/cli/system_error_text.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"

namespace cli {

using namespace archive;
using namespace rtl;

// stat follows links, so a link reports its target's size and date. Any failure raises EInOutError
// naming the path, with errno's text as the reason.
TFileFacts ReadFileFacts(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) throw EInOutError("Cannot read \"" + path + "\". " + LastErrorReason());
  TFileFacts facts;
  facts.Size = info.st_size;
  facts.FileDate = UnixTimeToFileDate(info.st_mtime);
  // Read-only comes from the owner's write bit alone. A mode of 0444 gives faArchive plus
  // faReadOnly, while 0644 gives faArchive only.
  facts.Attributes = faArchive | ((info.st_mode & S_IWUSR) ? 0 : faReadOnly);
  // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
  // bits that st_mode also carries.
  facts.UnixMode = static_cast<uint32_t>(info.st_mode & 07777);
  return facts;
}

// Any stat failure yields nothing rather than raising: a missing path, a link to nothing and an
// unreadable path all look alike.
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

// lstat sees the link itself, not its target. Anything that is not a link, or that lstat cannot
// read, comes back unchanged.
std::optional<std::string> ResolveLinks(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  // realpath resolves every link on the path and returns a malloc'd buffer that the unique_ptr
  // frees. A null result, such as a link to nothing or a loop, gives nothing.
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

// realpath needs the path to exist. When it fails, the path comes back as given, relative or not.
std::string AbsolutePath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> absolute(realpath(path.c_str(), nullptr), &std::free);
  return absolute ? std::string(absolute.get()) : path;
}

}  // namespace cli
