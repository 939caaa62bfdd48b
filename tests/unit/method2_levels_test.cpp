// Method 2 at every level: each level's stream expands back to its input, edge inputs included
// (nothing, a byte, matches cut by the input's end, repeats just inside and beyond the reach of a
// match, the input's slides); level 6 is the default encoder byte for byte; levels outside 1..9
// are clamped; the output budget holds at every level; RunCodec packs method 2 at the level it is
// given; and the levels trade size as they say.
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

namespace {

using namespace codec_inputs;
using namespace codec_round_trip;

constexpr int Levels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

Bytes CompressAtLevel(const Bytes& plain, int level) {
  return RunOverChannel(plain, {static_cast<int32_t>(plain.size()), TCodecDirection::cdExpand},
                        [&](TCoderStream& io) { CompressMethod2AtLevel(io, level); })
      .output;
}

Bytes Expand(const Bytes& stored, size_t expandedSize) {
  return RunOverChannel(stored, {static_cast<int32_t>(stored.size()), TCodecDirection::cdExpand},
                        [&](TCoderStream& io) { ExpandMethod2(io, static_cast<int32_t>(expandedSize)); })
      .output;
}

struct TInput {
  std::string what;
  Bytes plain;
};

// Inputs with every kind of ending and boundary the encoders have: nothing, a byte, runs that end
// inside a match, repeats cut short, the longest match (60 bytes), repeats just inside and just
// beyond the farthest match (4036 bytes back), the model's rebuilds, and the fast levels' input
// slides (every 64 KB).
std::vector<TInput> Inputs() {
  const Bytes text = TextLike(150000, 7);
  std::vector<TInput> inputs = {
      {"empty", {}},
      {"one byte", {0x41}},
      {"two bytes", FromText("AB")},
      {"AAAA", FromText("AAAA")},
      {"spaces, as the window starts", Bytes(500, ' ')},
      {"300 zeros", Bytes(300, 0)},
      {"100000 zeros", Bytes(100000, 0)},
      {"ten random bytes, then a run ending inside a match", Join({RandomBytes(10, 1), Bytes(299, 'x')})},
      {"random 20000", RandomBytes(20000, 2)},
      {"text 150000", text},
      {"a 1000-byte block repeated, the last copy cut short", RepeatToSize(RandomBytes(1000, 3), 50777)},
      {"a 61-byte block repeated: matches of the longest length", RepeatToSize(RandomBytes(61, 4), 9000)},
      {"a 4036-byte block repeated: the farthest match", RepeatToSize(RandomBytes(4036, 5), 30000)},
      {"a 4037-byte block repeated: just out of reach", RepeatToSize(RandomBytes(4037, 6), 30000)},
      {"a 4096-byte block repeated: the window's size", RepeatToSize(RandomBytes(4096, 7), 30000)},
      {"small alphabet", SmallAlphabet(70000, 3, 5)},
      {"runs", Runs(60000, FromText("ab\0"), 300, 6)},
      {"no repeated triples", NoRepeatedTriples(20000)},
  };
  for (const size_t size : {65475u, 65476u, 65477u, 65536u, 65537u, 131072u})
    inputs.push_back({"text with a random head, " + std::to_string(size),
                      Join({RandomBytes(100, 8), RepeatToSize(text, size - 100)})});
  return inputs;
}

TEST(Method2Levels, EveryLevelExpandsBackToEveryInput) {
  for (const TInput& input : Inputs()) {
    for (const int level : Levels) {
      SCOPED_TRACE(input.what + ", level " + std::to_string(level));
      const Bytes stored = CompressAtLevel(input.plain, level);
      if (input.plain.empty()) {
        EXPECT_TRUE(stored.empty());
        continue;
      }
      EXPECT_TRUE(Expand(stored, input.plain.size()) == input.plain);
      if (HasFailure()) return;
    }
  }
}

TEST(Method2Levels, LevelSixWritesTheDefaultEncodersStreamsByteForByte) {
  for (const TInput& input : Inputs()) {
    SCOPED_TRACE(input.what);
    EXPECT_TRUE(CompressAtLevel(input.plain, Method2DefaultLevel) == CompressUnbounded(CompressMethod2, input.plain));
  }
}

TEST(Method2Levels, LevelsOutsideOneToNineAreTakenAsTheNearestLevel) {
  const Bytes plain = TextLike(30000, 11);
  EXPECT_TRUE(CompressAtLevel(plain, 0) == CompressAtLevel(plain, 1));
  EXPECT_TRUE(CompressAtLevel(plain, -5) == CompressAtLevel(plain, 1));
  EXPECT_TRUE(CompressAtLevel(plain, 10) == CompressAtLevel(plain, 9));
  EXPECT_FALSE(CompressAtLevel(plain, 1) == CompressAtLevel(plain, 9));
}

TEST(Method2Levels, EveryLevelRefusesOutputBeyondTheBudget) {
  const Bytes plain = RandomBytes(40000, 12);
  for (const int level : Levels) {
    SCOPED_TRACE(level);
    EXPECT_THROW(RunOverChannel(plain, {static_cast<int32_t>(plain.size()), TCodecDirection::cdCompress},
                                [&](TCoderStream& io) { CompressMethod2AtLevel(io, level); }),
                 EUnableToCompress);
  }
}

TEST(Method2Levels, RunCodecPacksMethodTwoAtTheLevelItIsGiven) {
  const Bytes plain = TextLike(100000, 13);
  for (const int level : {1, 6, 9}) {
    SCOPED_TRACE(level);
    TCustomMemoryStream source(plain.data(), static_cast<int64_t>(plain.size()));
    TMemoryStream dest;
    int32_t sum = 0;
    RunCodec(dest, source, static_cast<int32_t>(plain.size()), 0, MethodGood, sum, TCodecDirection::cdCompress, false,
             0, {}, nullptr, level);
    EXPECT_TRUE(Contents(dest) == CompressAtLevel(plain, level));
  }
}

TEST(Method2Levels, TheLazyLevelsWriteSmallerStreamsThanTheDefaultAndTheFastestNotMuchLarger) {
  const std::vector<TCorpus> corpora = MakeCorpora(300000);
  for (const TCorpus& corpus : corpora) {
    if (corpus.name != "text" && corpus.name != "executable") continue;
    SCOPED_TRACE(corpus.name);
    const size_t classic = CompressAtLevel(corpus.bytes, Method2DefaultLevel).size();
    EXPECT_LT(CompressAtLevel(corpus.bytes, 9).size(), classic);
    EXPECT_LT(CompressAtLevel(corpus.bytes, 5).size(), classic);
    EXPECT_LE(CompressAtLevel(corpus.bytes, 9).size(), CompressAtLevel(corpus.bytes, 7).size());
    EXPECT_LT(CompressAtLevel(corpus.bytes, 1).size(), classic * 21 / 20);
  }
}

}  // namespace
