// The smallest method-4 encoders (levels 7 to 9): every match length at every position from a
// binary-tree match finder, a minimum-cost path through each stretch of input priced by the
// codes of the previous pass, and block ends chosen by measured size.
#pragma once

#include "codecs/common/coder_stream.h"
#include "codecs/method4/method4_block_writer.h"

namespace codecs {

namespace method4 {

// How hard an optimal level searches.
struct TOptimalSearch {
  int depth;       // tree nodes visited per position
  int niceLength;  // a match this long ends the search and is taken as it is
  int passes;      // minimum-cost passes over a stretch, each priced by the one before
  int blockRounds;      // minimum-cost passes over each block once the blocks are chosen
  int leastBlockItems;  // no block is split into parts of fewer items
};

// Reads the whole input through io and writes its stream with a window of format's size.
void CompressOptimally(TCoderStream& io, const TOptimalSearch& search, TWindowFormat format);

}  // namespace method4

}  // namespace codecs
