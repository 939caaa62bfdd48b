// The fast method-4 encoders (levels 1 to 5): hash chains bounded in depth, greedy or one-step
// lazy matching, blocks of a fixed number of items.
#pragma once

#include "codecs/common/coder_stream.h"
#include "codecs/method4/method4_block_writer.h"

namespace codecs {

namespace method4 {

// How hard a fast level searches.
struct TChainSearch {
  int depth;       // chain entries tried per search
  int niceLength;  // a match this long ends the search
  bool lazy;       // a match is sent only when the next position offers no longer one
  int lazyLength;  // a match this long is sent without looking at the next position
};

// Reads the whole input through io and writes its stream with a window of format's size.
void CompressWithChains(TCoderStream& io, const TChainSearch& search, TWindowFormat format);

}  // namespace method4

}  // namespace codecs
