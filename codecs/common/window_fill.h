// The byte that stands in the sliding windows of methods 2 and 4 where there is no input: before
// the first byte, in both directions alike, so that a match may reach back before the start and
// copy it; and in the method-4 compressor's look-ahead after the end of the input.
#pragma once

#include <cstdint>

namespace codecs {

constexpr uint8_t kWindowFillByte = 0x20;  // a space

}  // namespace codecs
