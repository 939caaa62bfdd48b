// The method-4 compressor: exact streams for small inputs, the items it chooses (read back with
// the tests' bit-by-bit stream reader) and that they describe the input exactly, block
// sizes, the output budget, and round trips through the expander over inputs that cross the
// buffer slides.
#include "codecs/method4/method4_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_errors.h"
#include "archive/archive_format.h"
#include "codecs/method4/method4_decoder.h"
#include "tests/support/codec_inputs.h"
#include "tests/support/codec_round_trip.h"
#include "tests/support/method4_stream_items.h"

using namespace codecs;
using namespace archive;
using namespace rtl;

namespace {

using namespace codec_inputs;
using namespace codec_round_trip;

// Compresses with an output budget large enough for any input.
Bytes Compress(const Bytes& plain) {
  return RunOverChannel(plain, {static_cast<int32_t>(2 * plain.size() + 64), TCodecDirection::cdCompress},
                        CompressMethod4)
      .output;
}

Bytes Expand(const Bytes& stored, size_t expandedSize) {
  return RunOverChannel(stored, {static_cast<int32_t>(stored.size()), TCodecDirection::cdExpand},
                        [&](TCoderStream& io) { ExpandMethod4(io, static_cast<int32_t>(expandedSize)); })
      .output;
}

// One coded item, as the stream reader gives it back.
using TItem = method4_stream_items::TStreamItem;
TItem Lit(int byte) { return {0, byte}; }
TItem Match(int length, int distance) { return {length, distance}; }

// The items of a stream, read back until expandedSize bytes are described.
method4_stream_items::TParsedStream Parse(const Bytes& stream, size_t expandedSize) {
  return method4_stream_items::ParseStream(stream, expandedSize);
}

// Fixed-size records of little-endian counters, small codes and pointers, like program data.
Bytes BinaryLike(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes out;
  uint32_t counter = 0x401000;
  while (out.size() < size) {
    counter += 4 + rng() % 32;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(counter >> (8 * i)));
    out.push_back(static_cast<uint8_t>(0xE8 + rng() % 4));
    out.push_back(static_cast<uint8_t>(rng() % 8));
    for (int i = 0, n = static_cast<int>(rng() % 6); i < n; ++i) out.push_back(0);
    if (rng() % 8 == 0) out.push_back(static_cast<uint8_t>(rng()));
  }
  out.resize(size);
  return out;
}

// Streams given byte for byte.
TEST(Method4Encoder, WritesTheExactStreamsOfSmallInputs) {
  struct TStreamCase {
    const char* name;
    Bytes input;
    Bytes stream;
  };
  const TStreamCase cases[] = {
      {"empty input writes nothing", {}, {}},
      {"one byte", {0x41}, {0x00, 0x01, 0x00, 0x00, 0x04, 0x10, 0x00}},
      {"AAAA", FromText("AAAA"), {0x00, 0x02, 0x20, 0x04, 0x30, 0x10, 0xB6, 0x55, 0x40, 0x10}},
      {"abcabcabcabc", FromText("abcabcabcabc"), {0x00, 0x04, 0x28, 0x05, 0x30, 0x71, 0x37, 0x91, 0xD0, 0x21, 0xB0}},
      {"lazy rule", FromText("abcXbcdefYabcdef"),
       {0x00, 0x0C, 0x38, 0x8D, 0x50, 0xC0, 0xF1, 0x10, 0xE4, 0xFA, 0x19, 0x0E, 0x03, 0x83, 0x43, 0x9B, 0xD7, 0x3E}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Compress(c.input), c.stream);
  }
}

// The items chosen: the lazy rule drops a match when the next position offers a longer one,
// keeps the earlier one on equal lengths, cuts matches at 256 bytes and at the end of the input.
TEST(Method4Encoder, ChoosesLiteralsAndMatchesByTheLazyRule) {
  Bytes counting;
  for (int copy = 0; copy < 3; ++copy)
    for (int b = 0; b < 256; ++b) counting.push_back(static_cast<uint8_t>(b));
  std::vector<TItem> countingItems;
  for (int b = 0; b < 256; ++b) countingItems.push_back(Lit(b));
  countingItems.push_back(Match(256, 256));
  countingItems.push_back(Match(256, 256));

  const Bytes farBlock = NoRepeatedTriples(8191);
  std::vector<TItem> farItems;
  for (uint8_t b : farBlock) farItems.push_back(Lit(b));
  for (int i = 0; i < 31; ++i) farItems.push_back(Match(256, 8191));
  farItems.push_back(Match(255, 8191));

  struct TItemCase {
    const char* name;
    Bytes input;
    std::vector<TItem> items;
  };
  const TItemCase cases[] = {
      {"AAAA", FromText("AAAA"), {Lit('A'), Match(3, 1)}},
      {"abcabcabcabc", FromText("abcabcabcabc"), {Lit('a'), Lit('b'), Lit('c'), Match(9, 3)}},
      {"lazy rule", FromText("abcXbcdefYabcdef"),
       {Lit('a'), Lit('b'), Lit('c'), Lit('X'), Lit('b'), Lit('c'), Lit('d'), Lit('e'), Lit('f'), Lit('Y'), Lit('a'),
        Match(5, 7)}},
      {"300 times A", Bytes(300, 'A'), {Lit('A'), Match(256, 1), Match(43, 1)}},
      {"00..FF three times", counting, countingItems},
      {"farthest distance", RepeatToSize(farBlock, 2 * farBlock.size()), farItems},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes stream = Compress(c.input);
    const method4_stream_items::TParsedStream parsed = Parse(stream, c.input.size());
    ASSERT_EQ(parsed.blocks.size(), 1u);
    EXPECT_EQ(parsed.blocks[0], c.items);
    EXPECT_EQ(parsed.bytesUsed, stream.size());
  }
}

// The items describe the input exactly: the last match is cut to the bytes that are left, though
// the window beyond the input's end may continue the repeat (its filling spaces follow the last
// byte), and an expander other than ours could write the extra bytes. Inputs end inside a repeat
// at every place of a phrase whose words are followed by spaces (alone, or after a text, within
// the first window and at its end), and texts end at every length of a range.
TEST(Method4Encoder, ItemsAddUpToTheInputSizeWhenItEndsInsideARepeat) {
  const Bytes phrase = FromText("the window of  bytes, the code   of the ring ");
  struct TInput {
    std::string name;
    Bytes bytes;
  };
  std::vector<TInput> inputs;
  for (const size_t base : {400u, 7936u}) {
    for (size_t cut = 0; cut < phrase.size(); ++cut) {
      const std::string place = std::to_string(base) + " + " + std::to_string(cut);
      inputs.push_back({"phrase repeated to " + place, RepeatToSize(phrase, base + cut)});
      inputs.push_back({"text, then the phrase to " + place,
                        Join({TextLike(base, 21), RepeatToSize(phrase, 3 * phrase.size() + cut)})});
    }
  }
  for (size_t size = 1000; size < 1100; ++size) inputs.push_back({"text of " + std::to_string(size), TextLike(size, 22)});
  for (const TInput& input : inputs) {
    SCOPED_TRACE(input.name);
    const Bytes stream = Compress(input.bytes);
    const method4_stream_items::TParsedStream parsed = Parse(stream, input.bytes.size());
    EXPECT_EQ(parsed.described, input.bytes.size());
    EXPECT_EQ(parsed.bytesUsed, stream.size());
    EXPECT_EQ(Expand(stream, input.bytes.size()), input.bytes);
  }
}

// Literals take 9 bytes per group of 8 in the block buffer: 14544 fit before it is closed.
TEST(Method4Encoder, ClosesABlockWhenTheBufferIsNearlyFull) {
  const Bytes input = NoRepeatedTriples(16000);
  const Bytes stream = Compress(input);
  const method4_stream_items::TParsedStream parsed = Parse(stream, input.size());
  ASSERT_EQ(parsed.blocks.size(), 2u);
  EXPECT_EQ(parsed.blocks[0].size(), 14544u);
  EXPECT_EQ(parsed.blocks[1].size(), 1456u);
  std::vector<TItem> literals;
  for (uint8_t b : input) literals.push_back(Lit(b));
  EXPECT_TRUE(std::equal(literals.begin(), literals.begin() + 14544, parsed.blocks[0].begin()));
  EXPECT_TRUE(std::equal(literals.begin() + 14544, literals.end(), parsed.blocks[1].begin()));
  EXPECT_EQ(parsed.bytesUsed, stream.size());
  EXPECT_EQ(Expand(stream, input.size()), input);
}

// Output may be at most as long as the input: the 7-byte stream of one byte fails at its second
// byte, and random data fails through RunCodec.
TEST(Method4Encoder, RefusesOutputBeyondTheBudget) {
  const Bytes one = {0x41};
  TCustomMemoryStream source(one.data(), 1);
  TMemoryStream dest;
  TCoderStream io(dest, source, {1, TCodecDirection::cdCompress});
  EXPECT_THROW(CompressMethod4(io), EUnableToCompress);
  EXPECT_EQ(io.OutputCount(), 1);

  const Bytes random = RandomBytes(40000, 7);
  TCustomMemoryStream randomSource(random.data(), static_cast<int64_t>(random.size()));
  TMemoryStream randomDest;
  int32_t sum = 0;
  EXPECT_THROW(RunCodec(randomDest, randomSource, 40000, 0, kMethodBest, sum, TCodecDirection::cdCompress, false, 0, {}),
               EUnableToCompress);
  EXPECT_GT(Compress(random).size(), random.size());
}

// Through RunCodec: the result is the stream length and the checksum the sum of the plain bytes.
TEST(Method4Encoder, RunsThroughRunCodec) {
  const Bytes input = TextLike(50000, 11);
  TCustomMemoryStream source(input.data(), static_cast<int64_t>(input.size()));
  TMemoryStream dest;
  int32_t sum = 0;
  const int32_t written =
      RunCodec(dest, source, static_cast<int32_t>(input.size()), 0, kMethodBest, sum, TCodecDirection::cdCompress, false, 0, {});
  EXPECT_EQ(written, dest.Size());
  EXPECT_EQ(static_cast<uint32_t>(sum), std::accumulate(input.begin(), input.end(), 0u));
  const Bytes stream(dest.Memory(), dest.Memory() + dest.Size());
  EXPECT_EQ(stream, Compress(input));
  EXPECT_EQ(Expand(stream, input.size()), input);
}

// A cancel from the progress handler ends the input: the stream codes the bytes read before it.
TEST(Method4Encoder, CancelledInputCodesTheBytesReadSoFar) {
  const Bytes input = TextLike(30000, 13);
  const Bytes stream = CompressCancelledAtReport(kMethodBest, input, 2);
  const Bytes firstBlock(input.begin(), input.begin() + kCoderBufferSize);
  EXPECT_EQ(Expand(stream, firstBlock.size()), firstBlock);
  EXPECT_EQ(Parse(stream, firstBlock.size()).bytesUsed, stream.size());
}

// Every stream expands to its input: sizes around the slides (the first after 7936 positions,
// then every 8192), several megabytes, long runs, full-length matches, the farthest distances,
// text-like, binary-like and incompressible data, and inputs whose end meets the look-ahead.
TEST(Method4Encoder, RoundTripsThroughTheExpander) {
  struct TRoundTripCase {
    const char* name;
    Bytes input;
    int maxPercent;  // the stream may be at most this share of the input (0: not checked)
  };
  const TRoundTripCase cases[] = {
      {"empty", {}, 0},
      {"one byte", {0x00}, 0},
      {"two bytes", FromText("AB"), 0},
      {"three spaces", FromText("   "), 0},
      {"short text", FromText("Архиватор Vellamix: мастер установки, мастер установки."), 0},
      {"7935 bytes, no slide", TextLike(7935, 1), 60},
      {"7936 bytes, one slide", TextLike(7936, 2), 60},
      {"7937 bytes", TextLike(7937, 3), 60},
      {"16128 bytes, two slides", TextLike(16128, 4), 60},
      {"16129 bytes", TextLike(16129, 5), 60},
      {"text 3 MB", TextLike(3 << 20, 6), 50},
      {"binary 2 MB", BinaryLike(2 << 20, 7), 60},
      {"long runs 1 MB", Runs(1 << 20, {0, 1, 2, 3}, 3000, 8), 5},
      {"one byte value 300000", Bytes(300000, 0xFF), 1},
      {"period 256", RepeatToSize(NoRepeatedTriples(256), 200000), 2},
      {"period 257", RepeatToSize(NoRepeatedTriples(257), 200000), 2},
      {"period 8191", RepeatToSize(NoRepeatedTriples(8191), 100000), 20},
      {"period 8192", RepeatToSize(NoRepeatedTriples(8192), 100000), 0},
      {"period 8193", RepeatToSize(NoRepeatedTriples(8193), 100000), 0},
      {"random 100000", RandomBytes(100000, 9), 0},
      {"text then spaces", Join({TextLike(20000, 10), Bytes(700, ' ')}), 60},
      {"text then zeros at a slide", Join({TextLike(16000, 11), Bytes(128, 0)}), 60},
      {"text then zeros", Join({TextLike(24320, 12), Bytes(300, 0)}), 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes stream = Compress(c.input);
    EXPECT_EQ(Expand(stream, c.input.size()), c.input);
    if (c.maxPercent != 0) {
      EXPECT_LE(stream.size() * 100, c.input.size() * c.maxPercent);
    }
  }
}

}  // namespace
