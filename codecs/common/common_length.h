// CommonLength: how far two byte strings agree, compared eight bytes at a time. The match
// finders of methods 2 and 4 use it to extend a match.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace codecs {

// Bytes the comparison may read past `limit`: the buffers it reads carry this much padding.
constexpr int kCommonLengthOverread = 7;

// The length of the common prefix of a and b, counted on from `from` (where they are known to
// agree) up to `limit` at most; `from` itself when it is not below `limit`. Reads whole 8-byte
// words, so up to kCommonLengthOverread bytes past a + limit and b + limit.
inline int CommonLength(const uint8_t* a, const uint8_t* b, int from, int limit) {
  if (from >= limit) return from;
  do {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a + from, sizeof x);
    std::memcpy(&y, b + from, sizeof y);
    if (const uint64_t differ = x ^ y; differ != 0) {
      const int sameBits = std::endian::native == std::endian::little ? std::countr_zero(differ) : std::countl_zero(differ);
      return std::min(from + sameBits / 8, limit);
    }
    from += static_cast<int>(sizeof x);
  } while (from < limit);
  return limit;
}

}  // namespace codecs
