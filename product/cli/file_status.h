// What a path names, as the archive and the checks before writing need it: the facts stored with
// a file (date, attributes, size), its identity whatever name reaches it, its kind and links, and
// where a link leads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cli {

// What the archive stores about a file besides its bytes.
struct TFileFacts {
  int64_t Size = 0;           // bytes in the file
  int32_t FileDate = 0;       // last write, MS-DOS date-time in local time
  uint16_t Attributes = 0;    // Windows attribute bits (on Linux: archive, plus read-only when not writable)
  std::optional<uint32_t> UnixMode;  // Linux: the permission bits (07777); Windows: none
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

// The path made absolute, with "." and ".." resolved (on Linux links too); path itself when that
// cannot be done.
std::string AbsolutePath(const std::string& path);

}  // namespace cli
