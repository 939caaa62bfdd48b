// Method 2 at every level: the levels' shared suite (tests/unit/codec_levels_suite.h) with method
// 2's own boundary inputs (the window's spaces, the longest match, repeats just inside and beyond
// the reach of a match, the input's slides); RunCodec packs method 2 at the level it is given;
// and the levels trade size as they say.
#include "codecs/method2/method2_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/run_codec.h"
#include "bench/corpora.h"
#include "codecs/common/codec_errors.h"
#include "codecs/method2/method2.h"
#include "tests/support/codec_inputs.h"
#include "tests/support/codec_round_trip.h"
#include "tests/unit/codec_levels_suite.h"

using namespace codecs;
using namespace archive;
using namespace rtl;

namespace {

using namespace codec_inputs;
using namespace codec_round_trip;

using codec_levels::TLevelInput;

Bytes CompressAtLevel(const Bytes& plain, int level) {
  return RunOverChannel(plain, {static_cast<int32_t>(plain.size()), TCodecDirection::cdExpand},
                        [&](TCoderStream& io) { CompressMethod2AtLevel(io, level); })
      .output;
}

// Inputs at method 2's own boundaries: the spaces the window starts with, the longest match (60
// bytes), repeats just inside and just beyond the farthest match (4036 bytes back), the model's
// rebuilds, and the fast levels' input slides (every 64 KB).
std::vector<TLevelInput> Method2BoundaryInputs() {
  const Bytes text = TextLike(150000, 7);
  std::vector<TLevelInput> inputs = {
      {"spaces, as the window starts", Bytes(500, ' ')},
      {"a 61-byte block repeated: matches of the longest length", RepeatToSize(RandomBytes(61, 4), 9000)},
      {"a 4036-byte block repeated: the farthest match", RepeatToSize(RandomBytes(4036, 5), 30000)},
      {"a 4037-byte block repeated: just out of reach", RepeatToSize(RandomBytes(4037, 6), 30000)},
      {"a 4096-byte block repeated: the window's size", RepeatToSize(RandomBytes(4096, 7), 30000)},
  };
  for (const size_t size : {65475u, 65476u, 65477u, 65536u, 65537u, 131072u})
    inputs.push_back({"text with a random head, " + std::to_string(size),
                      Join({RandomBytes(100, 8), RepeatToSize(text, size - 100)})});
  return inputs;
}

// Method 2 for the levels' shared suite (its stream has no check beyond the round trip).
struct TMethod2Codec {
  static constexpr int kFastestLevel = kMethod2FastestLevel;
  static constexpr int kDefaultLevel = kMethod2DefaultLevel;
  static constexpr int kSmallestLevel = kMethod2SmallestLevel;
  static void Compress(TCoderStream& io, int level) { CompressMethod2AtLevel(io, level); }
  static void CompressDefault(TCoderStream& io) { CompressMethod2(io); }
  static void Expand(TCoderStream& io, int32_t size) { ExpandMethod2(io, size); }
  static std::vector<TLevelInput> BoundaryInputs() { return Method2BoundaryInputs(); }
};

}  // namespace

namespace codec_levels {
INSTANTIATE_TYPED_TEST_SUITE_P(Method2, CodecLevels, TMethod2Codec);
}  // namespace codec_levels

namespace {

TEST(Method2Levels, RunCodecPacksMethodTwoAtTheLevelItIsGiven) {
  const Bytes plain = TextLike(100000, 13);
  for (const int level : {1, 6, 9}) {
    SCOPED_TRACE(level);
    TCustomMemoryStream source(plain.data(), static_cast<int64_t>(plain.size()));
    TMemoryStream dest;
    int32_t sum = 0;
    RunCodec(dest, source, static_cast<int32_t>(plain.size()), 0, kMethodGood, sum, TCodecDirection::cdCompress, false,
             0, {}, nullptr, level);
    EXPECT_TRUE(Contents(dest) == CompressAtLevel(plain, level));
  }
}

TEST(Method2Levels, TheLazyLevelsWriteSmallerStreamsThanTheDefaultAndTheFastestNotMuchLarger) {
  const std::vector<TCorpus> corpora = MakeCorpora(300000);
  for (const TCorpus& corpus : corpora) {
    if (corpus.name != "text" && corpus.name != "executable") continue;
    SCOPED_TRACE(corpus.name);
    const size_t classic = CompressAtLevel(corpus.bytes, kMethod2DefaultLevel).size();
    EXPECT_LT(CompressAtLevel(corpus.bytes, 9).size(), classic);
    EXPECT_LT(CompressAtLevel(corpus.bytes, 5).size(), classic);
    EXPECT_LE(CompressAtLevel(corpus.bytes, 9).size(), CompressAtLevel(corpus.bytes, 7).size());
    EXPECT_LT(CompressAtLevel(corpus.bytes, 1).size(), classic * 21 / 20);
  }
}

}  // namespace
