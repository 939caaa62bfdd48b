// Method 2: the fixed prefix code for the upper six bits of a match distance.
//
// The 64 values u = v >> 6 get codes of 3 to 8 bits, shorter for nearer distances: u 0 has 3
// bits, 1..3 have 4, 4..11 have 5, 12..23 have 6, 24..47 have 7 and 48..63 have 8. Codes follow
// in increasing order of u, consecutive within one length; where the length grows by one the
// next code is (previous code + 1) * 2. The code is complete, so every 8-bit value starts with
// exactly one code, and the decoder finds it with a 256-entry lookup of its leading byte. Both
// tables are made at compile time from the number of codes of each length.
#pragma once

#include <array>
#include <cstdint>

#include "codecs/method2/method2_constants.h"

namespace codecs {

namespace method2 {

// One code of u: its length in bits and its value as a number of that many bits.
struct TDistanceCode {
  uint8_t length;  // 3..8
  uint8_t code;    // right-aligned code bits
};

// What a leading byte of the bit stream starts with.
struct TDistanceLookup {
  uint8_t high;    // u, the upper six bits of the distance value
  uint8_t length;  // bits of its code, 3..8
};

constexpr int kShortestDistanceCode = 3;
constexpr int kLongestDistanceCode = 8;

constexpr std::array<TDistanceCode, kDistanceHighValues> MakeDistanceCodes() {
  constexpr int codesOfLength[] = {1, 3, 8, 12, 24, 16};  // values of u with 3, 4, ..., 8 bits
  std::array<TDistanceCode, kDistanceHighValues> codes{};
  int u = 0;
  int code = 0;
  for (int length = kShortestDistanceCode; length <= kLongestDistanceCode; ++length) {
    if (length > kShortestDistanceCode) code *= 2;
    for (int n = 0; n < codesOfLength[length - kShortestDistanceCode]; ++n) {
      codes[u++] = {static_cast<uint8_t>(length), static_cast<uint8_t>(code)};
      ++code;
    }
  }
  return codes;
}

// Code of each u = 0..63.
inline constexpr std::array<TDistanceCode, kDistanceHighValues> kDistanceCodes = MakeDistanceCodes();

constexpr std::array<TDistanceLookup, 256> MakeDistanceLookup() {
  std::array<TDistanceLookup, 256> lookup{};
  for (int u = 0; u < kDistanceHighValues; ++u) {
    const int spare = kLongestDistanceCode - kDistanceCodes[u].length;
    const int first = kDistanceCodes[u].code << spare;
    for (int x = first; x < first + (1 << spare); ++x) lookup[x] = {static_cast<uint8_t>(u), kDistanceCodes[u].length};
  }
  return lookup;
}

// The u and code length that each byte value begins with.
inline constexpr std::array<TDistanceLookup, 256> kDistanceLookup = MakeDistanceLookup();

// The code is complete: the last code is the all-ones byte, so the lookup has no gap.
static_assert(kDistanceCodes[kDistanceHighValues - 1].length == kLongestDistanceCode &&
              kDistanceCodes[kDistanceHighValues - 1].code == 255);

}  // namespace method2

}  // namespace codecs
