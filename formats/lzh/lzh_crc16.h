// The CRC-16 of LZH archives (polynomial 0x8005, reflected, starting at 0), over the expanded data
// of an entry and over a level-2 or level-3 header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formats::lzh {

// The CRC of count more bytes after a CRC of crc (0 to start).
uint16_t Crc16(uint16_t crc, const void* bytes, size_t count);

}  // namespace formats::lzh
