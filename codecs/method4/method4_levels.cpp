// The method-4 levels: which encoder and how hard it searches.
#include "codecs/method4/method4_levels.h"

#include <algorithm>

#include "codecs/method4/method4_chain_encoder.h"
#include "codecs/method4/method4_encoder.h"
#include "codecs/method4/method4_optimal_encoder.h"

namespace {

using namespace method4;

constexpr int ClassicWindowBits = 13;  // the 8 KB window of the default encoder

// The fast levels 1..5.
const TChainSearch ChainSearches[] = {
    {6, 64, true, 32},
    {10, 96, true, 64},
    {16, 128, true, 96},
    {32, 160, true, 160},
    {64, MaxMatch, true, MaxMatch},
};

// The optimal levels 7..9.
const TOptimalSearch OptimalSearches[] = {
    {8, 64, 1, 1, 2048},
    {16, 128, 1, 1, 1024},
    {32, MaxMatch, 2, 2, 1024},
};

}  // namespace

void CompressMethod4AtLevel(TCoderStream& io, int level, int windowBits) {
  level = std::clamp(level, Method4FastestLevel, Method4SmallestLevel);
  const TWindowFormat format{windowBits};
  if (level == Method4DefaultLevel && windowBits == ClassicWindowBits) {
    CompressMethod4(io);
  } else if (level < Method4DefaultLevel) {
    CompressWithChains(io, ChainSearches[level - Method4FastestLevel], format);
  } else if (level == Method4DefaultLevel) {
    CompressWithChains(io, ChainSearches[Method4DefaultLevel - 1 - Method4FastestLevel], format);
  } else {
    CompressOptimally(io, OptimalSearches[level - Method4DefaultLevel - 1], format);
  }
}

void CompressMethod4AtLevel(TCoderStream& io, int level) { CompressMethod4AtLevel(io, level, ClassicWindowBits); }
