// Unix type and permission bits on Linux: read with stat.
#include <sys/stat.h>

#include "product/cli/unix_mode.h"

std::optional<uint32_t> ReadUnixMode(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<uint32_t>(info.st_mode);
}
