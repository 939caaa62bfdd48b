// The type bits of a Unix mode, which ZIP's external attributes and LZH's mode field carry with
// the permissions: a writer given the permissions alone adds those of a folder or a regular file.
#pragma once

#include <cstdint>

namespace formats {

constexpr uint32_t kUnixTypeBits = 0170000;  // the bits of st_mode that say what the file is
constexpr uint32_t kUnixFolder = 0040000;    // a folder
constexpr uint32_t kUnixRegular = 0100000;   // a regular file
constexpr uint32_t kUnixLink = 0120000;      // a symbolic link

// mode with its type bits: those it has, else a folder's or a regular file's.
constexpr uint32_t UnixModeWithType(uint32_t mode, bool folder) {
  return (mode & kUnixTypeBits) != 0 ? mode : mode | (folder ? kUnixFolder : kUnixRegular);
}

}  // namespace formats
