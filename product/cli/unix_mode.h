// The Unix permission bits of files: given to an extracted file when its archive holds them, and
// read from a file packed into a format that holds them. Linux only; on Windows a file has no
// such bits (its attributes stand for them), and these do nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "product/cli/new_file.h"

// Gives the file the permission bits of mode (read, write and execute for owner, group and
// others; set-user, set-group and sticky bits are never given).
void ApplyUnixMode(TNewFile& file, uint32_t mode);
// The type and permission bits of the file at path (links followed); none on Windows or when
// it cannot be read.
std::optional<uint32_t> ReadUnixMode(const std::string& path);
