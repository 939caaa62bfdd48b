// Method 1: byte-oriented run-length coding over the coder byte stream.
#pragma once

#include <cstdint>

#include "codecs/common/coder_stream.h"

namespace codecs {

// The marker byte: 0x94 0x00 stands for one 0x94, 0x94 n (n = 1..255) for n - 1 more copies of the
// byte the previous token began with; every other byte stands for itself.
constexpr uint8_t kMethod1RunMarker = 0x94;

// Compresses everything the stream delivers until its end of input.
void CompressMethod1(TCoderStream& io);

// Expands stored data until its end of input; the stored data carries no size.
void ExpandMethod1(TCoderStream& io);

}  // namespace codecs
