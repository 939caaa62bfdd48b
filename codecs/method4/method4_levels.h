// Method 4 at every speed: the compression levels. Level 6, the default, is the classic encoder
// (method4_encoder.h) and writes exactly its streams; the other levels choose their own matches
// and blocks, in streams that every method-4 decoder reads.
//
//   1..5   hash chains of four-byte hashes, one-step lazy, searched 6, 10, 16, 32 and 64 deep:
//          1 is the fastest
//   6      the default: the longest match at every position from a suffix tree, one-step lazy
//   7..9   every match length at every position from a binary tree, a minimum-cost path through
//          each block priced by the previous pass's codes, block ends chosen by measured size;
//          more passes and deeper searches as the level rises: 9 is the smallest
#pragma once

#include "codecs/common/coder_stream.h"

namespace codecs {

constexpr int kMethod4FastestLevel = 1;
constexpr int kMethod4DefaultLevel = 6;
constexpr int kMethod4SmallestLevel = 9;

// Reads the whole input through io.GetByte and writes its method-4 stream (8 KB window) through
// io.PutByte/PutBytes at level (kMethod4FastestLevel..kMethod4SmallestLevel; outside that range it
// is clamped). Empty input writes nothing. Output beyond the run's budget raises EUnableToCompress.
void CompressMethod4AtLevel(TCoderStream& io, int level);

// The same with a window of 2^windowBits bytes (13: 8 KB, the archive's method 4; 15: 32 KB; 16:
// 64 KB, as the LHA methods -lh6- and -lh7- have it) for the levels other than 6, whose
// encoder knows only the 8 KB window: a wider window at level 6 is written by level 5's search.
void CompressMethod4AtLevel(TCoderStream& io, int level, int windowBits);

}  // namespace codecs
