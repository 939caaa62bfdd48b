// Copying a match inside an expander's straight output buffer, for the expanders of methods 2
// and 4: the bytes distance + 1 places back are repeated at the end of the output.
#pragma once

#include <cstdint>
#include <cstring>

namespace codecs {

constexpr int kCopyPiece = 8;  // bytes a fast match copy moves at once
// Bytes a fast match copy may write past the end of its match: the buffer keeps this much room.
constexpr int kCopyOverrun = 2 * kCopyPiece - 1;

// Copies a match of length bytes from distance + 1 places back to out; returns the end of the
// match. A match whose distance is at least kCopyPiece - 1 is copied in 8-byte pieces, at least
// two, which cover the short matches that most are; a nearer one byte by byte, since each byte
// copies one the match may have written itself, so a short distance repeats the last bytes.
[[gnu::always_inline]] inline uint8_t* CopyMatch(uint8_t* out, uint32_t distance, uint32_t length) {
  const uint8_t* from = out - distance - 1;
  uint8_t* const end = out + length;
  if (distance >= kCopyPiece - 1) [[likely]] {
    std::memcpy(out, from, kCopyPiece);
    std::memcpy(out + kCopyPiece, from + kCopyPiece, kCopyPiece);
    for (out += 2 * kCopyPiece, from += 2 * kCopyPiece; out < end; out += kCopyPiece, from += kCopyPiece)
      std::memcpy(out, from, kCopyPiece);
  } else {
    for (uint32_t k = 0; k < length; ++k) out[k] = from[k];
  }
  return end;
}

}  // namespace codecs
