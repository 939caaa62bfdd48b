// The Unix type and permission bits of a file packed into a format that holds them (ZIP, LZH).
// Linux only; on Windows a file has no such bits (its attributes stand for them). An extracted
// file gets its permission bits through TNewFile::SetUnixMode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The type and permission bits of the file at path (links followed); none on Windows or when
// it cannot be read.
std::optional<uint32_t> ReadUnixMode(const std::string& path);
