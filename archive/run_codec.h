// RunCodec: one codec run in one direction over the coder byte stream.
#pragma once

#include <cstdint>

#include "codecs/common/coder_stream.h"
#include "codecs/method4/method4_levels.h"

namespace archive {

// Runs the codec of methodNumber (1, 2 or 4; any other number runs none) from source to dest.
// sourceSize bounds the bytes read; destSize is the entry's expanded size, which the method-2
// and method-4 expanders need. On return checkSum holds the 32-bit sum of the plain data. The
// result is the number of bytes written when compressing. Buffered output reaches dest only
// when the run ends normally; an exception passes through unchanged. onYield is called once per
// block read or written (nullptr: never). level (1..9) is the level at which methods 2 and 4
// compress; the default level writes the classic streams.
int32_t RunCodec(rtl::TStream& dest, rtl::TStream& source, int32_t sourceSize, int32_t destSize, uint8_t methodNumber,
                 int32_t& checkSum, codecs::TCodecDirection direction, bool scrambled, int32_t key,
                 const codecs::TShowProgressEvent& onShowProgress, codecs::TYieldHook onYield = codecs::GiveUpTimeSlice,
                 int level = codecs::kMethod4DefaultLevel);

}  // namespace archive
