// The method-2 levels: which encoder and how hard it searches.
#include "codecs/method2/method2_levels.h"

#include <algorithm>

#include "codecs/method2/method2.h"
#include "codecs/method2/method2_chain_encoder.h"
#include "codecs/method2/method2_constants.h"

namespace codecs {

namespace {

using method2::kLookAheadSize;
using method2::kRingSize;
using method2::TChainSearch;

// Levels 1..5 and 7..9, in order (6 is the default encoder).
const TChainSearch kChainSearches[] = {
    {8, false, 0},                     // 1
    {8, true, 16},                     // 2
    {16, true, 32},                    // 3
    {32, true, kLookAheadSize},         // 4
    {64, true, kLookAheadSize},         // 5
    {128, true, kLookAheadSize},        // 7
    {512, true, kLookAheadSize},        // 8
    {kRingSize, true, kLookAheadSize},   // 9: the whole window
};

}  // namespace

void CompressMethod2AtLevel(TCoderStream& io, int level) {
  level = std::clamp(level, kMethod2FastestLevel, kMethod2SmallestLevel);
  if (level == kMethod2DefaultLevel)
    CompressMethod2(io);
  else
    method2::CompressWithChains(io, kChainSearches[level - kMethod2FastestLevel - (level > kMethod2DefaultLevel)]);
}

}  // namespace codecs
