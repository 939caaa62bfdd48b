// The method-4 levels: which encoder and how hard it searches.
#include "codecs/method4/method4_levels.h"

#include <algorithm>

#include "codecs/method4/method4_chain_encoder.h"
#include "codecs/method4/method4_encoder.h"
#include "codecs/method4/method4_optimal_encoder.h"

namespace codecs {

namespace {

using namespace method4;

constexpr int kClassicWindowBits = 13;  // the 8 KB window of the default encoder

// The fast levels 1..5.
const TChainSearch kChainSearches[] = {
    {6, 64, true, 32},
    {10, 96, true, 64},
    {16, 128, true, 96},
    {32, 160, true, 160},
    {64, kMaxMatch, true, kMaxMatch},
};

// The optimal levels 7..9.
const TOptimalSearch kOptimalSearches[] = {
    {8, 64, 1, 1, 2048},
    {16, 128, 1, 1, 1024},
    {32, kMaxMatch, 2, 2, 1024},
};

}  // namespace

void CompressMethod4AtLevel(TCoderStream& io, int level, int windowBits) {
  // Out-of-range levels are clamped before they index the tables: 0 becomes 1 and 12 becomes 9.
  level = std::clamp(level, kMethod4FastestLevel, kMethod4SmallestLevel);
  const TWindowFormat format{windowBits};
  // Only level 6 with the 8 KB window reaches the classic encoder, since its encoder knows no
  // other window.
  if (level == kMethod4DefaultLevel && windowBits == kClassicWindowBits) {
    CompressMethod4(io);
  } else if (level < kMethod4DefaultLevel) {
    // Levels 1..5 index kChainSearches at 0..4; level 3, for example, searches 16 deep.
    CompressWithChains(io, kChainSearches[level - kMethod4FastestLevel], format);
  } else if (level == kMethod4DefaultLevel) {
    // Level 6 with a wider window falls back to level 5's search, the last table entry.
    CompressWithChains(io, kChainSearches[kMethod4DefaultLevel - 1 - kMethod4FastestLevel], format);
  } else {
    // Levels 7..9 map to entries 0..2; level 8 takes {16, 128, 1, 1, 1024}.
    CompressOptimally(io, kOptimalSearches[level - kMethod4DefaultLevel - 1], format);
  }
}

// Without a window width, the 8 KB window of the archive's method 4 is used.
void CompressMethod4AtLevel(TCoderStream& io, int level) { CompressMethod4AtLevel(io, level, kClassicWindowBits); }

}  // namespace codecs
