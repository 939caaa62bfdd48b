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
    {4, 32, false, 0},
    {6, 64, true, 32},
    {12, 96, true, 64},
    {24, 128, true, 128},
    {48, 192, true, 192},
};

// The optimal levels 7..9.
const TOptimalSearch OptimalSearches[] = {
    {16, 96, 1},
    {32, 160, 2},
    {96, MaxMatch, 4},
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
