// Unix permission bits on Linux: fchmod through the new file (its owner stays the user's).
#include <sys/stat.h>
#include <unistd.h>

#include "product/cli/unix_mode.h"

namespace {

constexpr uint32_t kPermissionBits = 0777;  // rwx for owner, group and others; no special bits
constexpr uint32_t kGroupUnchanged = static_cast<uint32_t>(-1);  // fchown's "leave the group"

}  // namespace

void ApplyUnixMode(TNewFile& file, uint32_t mode) {
  file.SetKeptMode({mode & kPermissionBits, static_cast<uint32_t>(geteuid()), kGroupUnchanged});
}

std::optional<uint32_t> ReadUnixMode(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<uint32_t>(info.st_mode);
}
