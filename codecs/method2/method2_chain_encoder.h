// The fast method-2 encoders (levels 1 to 5): hash chains bounded in depth, greedy or one-step
// lazy matching, every symbol sent with the adaptive code as the default encoder sends it.
#pragma once

#include "codecs/common/coder_stream.h"

namespace codecs {

namespace method2 {

// How hard a fast level searches.
struct TChainSearch {
  int depth;       // chain entries tried per search
  bool lazy;       // a match is sent only when the next position offers no longer one
  int lazyLength;  // a match this long is sent without looking at the next position
};

// Reads the whole input through io and writes its method-2 stream.
void CompressWithChains(TCoderStream& io, const TChainSearch& search);

}  // namespace method2

}  // namespace codecs
