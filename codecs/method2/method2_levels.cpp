// The method-2 levels: which encoder and how hard it searches.
#include "codecs/method2/method2_levels.h"

#include <algorithm>

#include "codecs/method2/method2.h"
#include "codecs/method2/method2_chain_encoder.h"
#include "codecs/method2/method2_constants.h"

namespace {

using method2::LookAheadSize;
using method2::RingSize;
using method2::TChainSearch;

// Levels 1..5 and 7..9, in order (6 is the default encoder).
const TChainSearch ChainSearches[] = {
    {8, false, 0},                     // 1
    {8, true, 16},                     // 2
    {16, true, 32},                    // 3
    {32, true, LookAheadSize},         // 4
    {64, true, LookAheadSize},         // 5
    {128, true, LookAheadSize},        // 7
    {512, true, LookAheadSize},        // 8
    {RingSize, true, LookAheadSize},   // 9: the whole window
};

}  // namespace

void CompressMethod2AtLevel(TCoderStream& io, int level) {
  level = std::clamp(level, Method2FastestLevel, Method2SmallestLevel);
  if (level == Method2DefaultLevel)
    CompressMethod2(io);
  else
    method2::CompressWithChains(io, ChainSearches[level - Method2FastestLevel - (level > Method2DefaultLevel)]);
}
