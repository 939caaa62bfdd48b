// Method 2 at every speed: the compression levels. Level 6, the default, is the classic encoder
// (method2.h) and writes exactly its streams; the faster levels choose their own matches, in
// streams that every method-2 decoder reads.
//
//   1..5   hash chains of three-byte hashes searched 8, 8, 16, 32 and 64 deep; greedy at 1, one-step
//          lazy from 2 on: 1 is the fastest
//   6      the default: the longest match at every position from the search trees, greedy
//   7..9   hash chains searched 128, 512 and 4096 deep (the whole window), one-step lazy: 9 is the
//          smallest. One-step lazy matching gains more than the default's exhaustive search, so
//          from level 4 on (32 deep) the streams are smaller than the default's, and faster to make
#pragma once

#include "codecs/common/coder_stream.h"

namespace codecs {

constexpr int kMethod2FastestLevel = 1;
constexpr int kMethod2DefaultLevel = 6;
constexpr int kMethod2SmallestLevel = 9;

// Reads the whole input through io.GetByte and writes its method-2 stream through io.PutByte at
// level (kMethod2FastestLevel..kMethod2SmallestLevel; outside that range it is clamped). Empty
// input writes nothing.
void CompressMethod2AtLevel(TCoderStream& io, int level);

}  // namespace codecs
