// The file-system facts and walks of the archiver: what a file is (date, attributes, size, its
// identity whatever name reaches it), the files below a folder with what was skipped and why,
// path pieces, and the making and clearing of the folder the open verb extracts into. Paths are
// native narrow text (UTF-8 on Linux, the ANSI code page on Windows). On Linux only "/" separates
// path components; a backslash is a character of a name there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
constexpr char PathSeparator = '\\';
constexpr const char* PathSeparators = "\\/";
#else
constexpr char PathSeparator = '/';
constexpr const char* PathSeparators = "/";
#endif

// What the archive stores about a file besides its bytes.
struct TFileFacts {
  int64_t Size = 0;           // bytes in the file
  int32_t FileDate = 0;       // last write, MS-DOS date-time in local time
  uint16_t Attributes = 0;    // Windows attribute bits (on Linux: archive, plus read-only when not writable)
};

// Raises EInOutError naming the path.
TFileFacts ReadFileFacts(const std::string& path);

// Who a file is, whatever name reaches it: device and inode on Linux, volume serial number and
// file index on Windows.
struct TFileIdentity {
  uint64_t Device = 0;  // the file system it lives on
  uint64_t Index = 0;   // the file within it
  bool operator==(const TFileIdentity&) const = default;
};

// An existing file as the system sees it, links followed.
struct TFileStatus {
  TFileIdentity Identity;  // who it is
  int64_t Size = 0;        // bytes
  uint32_t Links = 1;      // names (hard links) it has
  bool IsFolder = false;   // a folder
  bool IsRegular = false;  // a plain file (not a folder, device, pipe or socket)
};

// The status of what path names, links followed; nothing when nothing is there (a link to
// nothing included) or it cannot be read.
std::optional<TFileStatus> ReadFileStatus(const std::string& path);

bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);

// The path of what path's last component stands for when it is a link (the link's target, links
// all resolved); path itself when it is no link or names nothing. Nothing for a link to nothing
// or a loop of links.
std::optional<std::string> ResolveLinks(const std::string& path);

// A file found below a folder.
struct TFoundFile {
  std::string Relative;  // its path relative to the folder, native separators
  int64_t Size = 0;      // its size (Windows: 0 for a link)
};
// Called for what a walk leaves out: its path and why.
using TSkipped = std::function<void(const std::string& path, const std::string& why)>;

// Every file below folder, in a stable order. Links to files are followed; links to folders,
// links to nothing, loops of links, pipes, sockets and devices are left out and reported.
std::vector<TFoundFile> ListFilesBelow(const std::string& folder, const TSkipped& skipped);

// Path pieces: the folder part (without its trailing separator, "" for a bare name), the last
// component, and a name without its extension. Trailing separators are ignored.
std::string ParentFolder(const std::string& path);
std::string LastComponent(const std::string& path);
std::string WithoutExtension(const std::string& name);
std::string JoinPath(const std::string& folder, const std::string& name);
std::string StripTrailingSeparators(std::string path);

// Creates a folder that does not exist yet; false when something of that name exists.
bool CreateNewFolder(const std::string& path);
// Removes path and the folders below it that are empty, deepest first; never a file, never
// through a link. What is not empty stays.
void RemoveEmptyFolders(const std::string& path);

// The reason of the last failed system call (errno, or GetLastError on Windows), as the system
// words it.
std::string LastErrorReason();
// True when the last failed system call found the disk full (or the user's quota spent).
bool LastErrorIsDiskFull();
int CurrentProcessId();
