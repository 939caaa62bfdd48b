// Method 4 at every level: the levels' shared suite (tests/unit/codec_levels_suite.h), with the
// check that a stream's items describe exactly its input (no item past its end, no distance before
// its start or beyond the window) and method 4's own boundary inputs; the wider windows' streams
// describe their input too; and the levels trade size as they say.
#include "codecs/method4/method4_levels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bench/corpora.h"
#include "codecs/common/codec_errors.h"
#include "codecs/method4/method4_decoder.h"
#include "codecs/method4/method4_encoder.h"
#include "tests/unit/codec_levels_suite.h"
#include "tests/support/codec_inputs.h"
#include "tests/support/codec_round_trip.h"
#include "tests/support/method4_stream_items.h"

using namespace codecs;

namespace {

using namespace codec_inputs;
using namespace codec_round_trip;
using namespace method4_stream_items;
using codec_levels::TLevelInput;

constexpr int kLevels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kClassicWindowBits = 13;

Bytes CompressAtLevel(const Bytes& plain, int level, int windowBits = kClassicWindowBits) {
  return RunOverChannel(plain, {static_cast<int32_t>(plain.size()), TCodecDirection::cdExpand},
                        [&](TCoderStream& io) { CompressMethod4AtLevel(io, level, windowBits); })
      .output;
}

// Four-byte words drawn from a small dictionary of random words: short matches at far distances,
// so that a block of many items takes many bytes.
Bytes FarShortMatches(size_t size, uint32_t seed) {
  const Bytes dictionary = RandomBytes(4 * 1500, seed);
  std::mt19937 random(seed);
  Bytes out;
  while (out.size() < size) {
    const size_t word = 4 * (random() % 1500);
    out.insert(out.end(), dictionary.begin() + word, dictionary.begin() + word + 4);
  }
  out.resize(size);
  return out;
}

// Inputs at method 4's own boundaries: far short matches that make a block of many items take
// many bytes, repeats just beyond the window, incompressible stretches around the fast levels'
// block of 32768 items and the optimal levels' stretch of 65535 positions, the 8 KB window, and
// the buffer slides of both (256 KB and 128 KB chunks behind the window).
std::vector<TLevelInput> Method4BoundaryInputs() {
  const Bytes text = TextLike(150000, 7);
  std::vector<TLevelInput> inputs = {
      {"a 9000-byte block repeated: repeats just beyond the window", RepeatToSize(RandomBytes(9000, 4), 40000)},
      {"short matches at far distances, many bytes per block", FarShortMatches(300000, 9)},
  };
  for (const size_t size : {8191u, 8192u, 8193u})
    inputs.push_back({"text of " + std::to_string(size), Bytes(text.begin(), text.begin() + size)});
  for (const size_t size : {32767u, 32768u, 32769u, 65535u, 65536u, 65537u})
    inputs.push_back({"random " + std::to_string(size), RandomBytes(size, static_cast<uint32_t>(size))});
  // A random head, then text to just around the first slide of the fast levels' input.
  for (const size_t size : {270591u, 270592u, 270593u})
    inputs.push_back({"text with a random head, " + std::to_string(size),
                      Join({RandomBytes(100, 8), RepeatToSize(text, size - 100)})});
  return inputs;
}

// The bytes a stream's items rebuild, as a decoder would (a match before the start reads spaces).
Bytes Rebuild(const TParsedStream& parsed) {
  Bytes out;
  for (const auto& block : parsed.blocks)
    for (const TStreamItem& item : block) {
      if (item.length == 0) {
        out.push_back(static_cast<uint8_t>(item.value));
        continue;
      }
      for (int k = 0; k < item.length; ++k) {
        const ptrdiff_t from = static_cast<ptrdiff_t>(out.size()) - item.value;
        out.push_back(from >= 0 ? out[static_cast<size_t>(from)] : ' ');
      }
    }
  return out;
}

// The items of stream describe exactly plain: each match within the bytes before it and the
// window, lengths 3..256, block item counts 1..65535, and the stream ends with the last block.
void ExpectItemsDescribeExactly(const Bytes& stream, const Bytes& plain, int windowBits) {
  const TParsedStream parsed = ParseStream(stream, plain.size(), windowBits);
  EXPECT_EQ(parsed.described, plain.size()) << "item lengths do not add up to the input";
  EXPECT_EQ(parsed.bytesUsed, stream.size()) << "bytes after the last block";
  size_t at = 0;
  for (const auto& block : parsed.blocks) {
    EXPECT_GE(block.size(), 1u);
    EXPECT_LE(block.size(), 65535u);
    for (const TStreamItem& item : block) {
      if (item.length == 0) {
        ++at;
        continue;
      }
      EXPECT_GE(item.length, 3);
      EXPECT_LE(item.length, 256);
      EXPECT_LE(static_cast<size_t>(item.value), at) << "a match reaching before the start";
      EXPECT_LE(item.value, 1 << windowBits);
      at += static_cast<size_t>(item.length);
    }
  }
  EXPECT_TRUE(Rebuild(parsed) == plain) << "the items rebuild other bytes";
}

// Method 4 for the levels' shared suite.
struct TMethod4Codec {
  static constexpr int kFastestLevel = kMethod4FastestLevel;
  static constexpr int kDefaultLevel = kMethod4DefaultLevel;
  static constexpr int kSmallestLevel = kMethod4SmallestLevel;
  static void Compress(TCoderStream& io, int level) { CompressMethod4AtLevel(io, level); }
  static void CompressDefault(TCoderStream& io) { CompressMethod4(io); }
  static void Expand(TCoderStream& io, int32_t size) { ExpandMethod4(io, size); }
  static std::vector<TLevelInput> BoundaryInputs() { return Method4BoundaryInputs(); }
  static void ExpectWellFormed(const Bytes& stored, const Bytes& plain) {
    ExpectItemsDescribeExactly(stored, plain, kClassicWindowBits);
  }
};

}  // namespace

namespace codec_levels {
INSTANTIATE_TYPED_TEST_SUITE_P(Method4, CodecLevels, TMethod4Codec);
}  // namespace codec_levels

namespace {

TEST(Method4Levels, WiderWindowsReachFurtherBackAndTheirItemsDescribeExactlyTheInput) {
  // A 20000-byte block repeated: only a window of more than 8 KB sees the repeats.
  const Bytes plain = RepeatToSize(Join({RandomBytes(12000, 13), TextLike(8000, 14)}), 100000);
  for (const int windowBits : {15, 16}) {
    for (const int level : kLevels) {
      SCOPED_TRACE("window bits " + std::to_string(windowBits) + ", level " + std::to_string(level));
      const Bytes stored = CompressAtLevel(plain, level, windowBits);
      ExpectItemsDescribeExactly(stored, plain, windowBits);
      EXPECT_LT(stored.size(), CompressAtLevel(plain, level).size() / 2);
    }
  }
}

TEST(Method4Levels, TheSmallestLevelsWriteSmallerStreamsThanTheDefaultAndTheFastestNotMuchLarger) {
  const std::vector<TCorpus> corpora = MakeCorpora(300000);
  for (const TCorpus& corpus : corpora) {
    if (corpus.name != "text" && corpus.name != "executable") continue;
    SCOPED_TRACE(corpus.name);
    const size_t classic = CompressAtLevel(corpus.bytes, kMethod4DefaultLevel).size();
    EXPECT_LT(CompressAtLevel(corpus.bytes, 9).size(), classic);
    EXPECT_LT(CompressAtLevel(corpus.bytes, 7).size(), classic);
    EXPECT_LE(CompressAtLevel(corpus.bytes, 9).size(), CompressAtLevel(corpus.bytes, 8).size());
    EXPECT_LT(CompressAtLevel(corpus.bytes, 1).size(), classic * 11 / 10);
  }
}

}  // namespace
