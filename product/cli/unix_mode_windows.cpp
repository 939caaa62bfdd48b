// Unix permission bits on Windows: files have none; their attributes stand for them.
#include "product/cli/unix_mode.h"

std::optional<uint32_t> ReadUnixMode(const std::string&) { return std::nullopt; }
