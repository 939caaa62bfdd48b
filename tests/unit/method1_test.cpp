// Method 1: the format's byte vectors in both directions, the output budget, round trips from
// nothing to megabytes, cancelling, and truncated and garbage streams.
#include "codecs/method1/method1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "archive/archive_errors.h"
#include "archive/archive_format.h"
#include "tests/support/codec_inputs.h"
#include "tests/support/codec_round_trip.h"

using namespace codecs;
using namespace archive;
using namespace rtl;

namespace {

using namespace codec_inputs;
using namespace codec_round_trip;

// Compress and Expand run through the shared run-codec helpers with kMethodFast. A test can
// optionally pass a pointer for the byte sum, and a key, which is 0 unless the test scrambles.
Bytes Compress(const Bytes& plain, int32_t* checkSum = nullptr, int32_t key = 0) {
  return CompressWithRunCodec(kMethodFast, plain, checkSum, key);
}

// The stream carries no size: the expander reads it to its end.
Bytes Expand(const Bytes& stored, int32_t* checkSum = nullptr, int32_t key = 0) {
  return ExpandWithRunCodec(kMethodFast, stored, 0, checkSum, key);
}

// Round trips of random or marker-heavy data can produce streams longer than their input, which
// RunCodec refuses (see StreamLongerThanItsInputIsRefused), so they compress with CompressMethod1
// through this helper instead.
Bytes CompressUnbounded(const Bytes& plain) { return codec_round_trip::CompressUnbounded(CompressMethod1, plain); }

// A literal is followed by 0x94 and a count n, which means n copies in all. For example, 300 bytes
// of 0x41 become 0x41 0x94 0xFF (255 copies), then a fresh literal 0x41 with 0x94 0x2D (45
// copies). A literal 0x94 is written as 0x94 0x00.
TEST(Method1, CompressesAndExpandsTheFormatsVectors) {
  const std::vector<TStreamVector> vectors = {
      {"run of four, then another byte", {0x41, 0x41, 0x41, 0x41, 0x42}, {0x41, 0x94, 0x04, 0x42}},
      {"a pair stays a pair", {0x41, 0x41, 0x42}, {0x41, 0x41, 0x42}},
      {"a pair at the end", {0x42, 0x41, 0x41}, {0x42, 0x41, 0x41}},
      {"the first byte is a literal even when it is 0", {0, 0, 0}, {0x00, 0x94, 0x03}},
      {"300 bytes: cut after 255", Bytes(300, 0x41), {0x41, 0x94, 0xFF, 0x41, 0x94, 0x2D}},
      {"256 bytes: the byte after the cut is a literal", Bytes(256, 0x41), {0x41, 0x94, 0xFF, 0x41}},
      {"255 bytes: one full run", Bytes(255, 0x41), {0x41, 0x94, 0xFF}},
      {"empty", {}, {}},
      {"a marker, then a run: exactly as long as the input", {0x94, 0x41, 0x41, 0x41, 0x41},
       {0x94, 0x00, 0x41, 0x94, 0x04}},
      {"a marker ends a run and is no run byte for the next", Join({Bytes(5, 0x41), {0x94}, Bytes(5, 0x41)}),
       {0x41, 0x94, 0x05, 0x94, 0x00, 0x41, 0x94, 0x05}},
      {"zeros after a leading marker", {0x94, 0, 0, 0, 0}, {0x94, 0x00, 0x00, 0x94, 0x04}},
  };
  for (const TStreamVector& v : vectors) {
    SCOPED_TRACE(v.name);
    int32_t compressSum = -1, expandSum = -1;
    EXPECT_EQ(Compress(v.plain, &compressSum), v.stored);
    EXPECT_EQ(Expand(v.stored, &expandSum), v.plain);
    // Both directions report the same checksum, the plain byte sum, so the archive can check an
    // entry whichever way it was produced.
    EXPECT_EQ(compressSum, SumOf(v.plain));
    EXPECT_EQ(expandSum, SumOf(v.plain));
  }
}

// The expander starts with 0 as its run byte, and a count of n adds n-1 copies. So {0x94, 0x05}
// gives four zeros, and after a run token or an escaped marker the run byte becomes 0x94.
TEST(Method1, ExpandsStreamsTheCompressorNeverWrites) {
  const std::vector<TStreamVector> vectors = {
      {"escaped markers", {0x94, 0x94}, {0x94, 0x00, 0x94, 0x00}},
      {"a lone marker at the end is one marker", {0x41, 0x94}, {0x41, 0x94}},
      {"a run at the very start repeats 0", {0, 0, 0, 0}, {0x94, 0x05}},
      {"a run of one adds nothing", {0x41}, {0x41, 0x94, 0x01}},
      {"after a run token the run byte is the marker", Join({Bytes(5, 0x41), {0x94, 0x94}}),
       {0x41, 0x94, 0x05, 0x94, 0x03}},
      {"after an escaped marker the run byte is the marker", {0x94, 0x94, 0x94}, {0x94, 0x00, 0x94, 0x03}},
      {"two full runs from the start", Join({Bytes(254, 0), Bytes(254, 0x94)}), {0x94, 0xFF, 0x94, 0xFF}},
  };
  for (const TStreamVector& v : vectors) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(Expand(v.stored), v.plain);
  }
}

TEST(Method1, StreamLongerThanItsInputIsRefused) {
  const std::vector<Bytes> inputs = {{0x94, 0x94}, {0x94}, {0x41, 0x94, 0x42}, RandomBytes(5000, 1)};
  for (const Bytes& plain : inputs) {
    TCustomMemoryStream source(plain.data(), static_cast<int64_t>(plain.size()));
    TMemoryStream dest;
    int32_t sum = 0;
    try {
      // Each input grows when encoded; for example {0x94, 0x94} needs four stored bytes. RunCodec
      // must therefore throw EUnableToCompress and leave dest empty.
      RunCodec(dest, source, static_cast<int32_t>(plain.size()), 0, kMethodFast, sum, TCodecDirection::cdCompress,
               false, 0, {});
      ADD_FAILURE() << "compressed " << plain.size() << " bytes without complaint";
    } catch (const EUnableToCompress& e) {
      EXPECT_EQ(e.Message(), "Невозможно упаковать данные");
    }
    EXPECT_EQ(dest.Size(), 0) << "nothing of a refused run reaches the destination";
  }
}

TEST(Method1, RoundTripsFromNothingToMegabytes) {
  const Bytes markersAndZeros = {0x00, 0x94, 0x41, 0xFF};
  const struct {
    const char* name;
    Bytes plain;
  } cases[] = {
      {"one byte", {0x94}},
      {"short runs of markers and zeros", Runs(1000, markersAndZeros, 4, 2)},
      {"runs longer than 255", Runs(100000, markersAndZeros, 1000, 3)},
      {"runs of exactly 255 and 256 of markers", Join({Bytes(255, 0x94), Bytes(256, 0x94), Bytes(257, 0)})},
      {"random bytes", RandomBytes(70000, 4)},
      {"several megabytes of mixed runs", Runs(4 << 20, {0x00, 0x94, 0x20, 0x41, 0x42, 0x43}, 300, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stream is expanded again through RunCodec, so both the bytes and the checksum are
    // checked on the way back.
    const Bytes stored = CompressUnbounded(c.plain);
    int32_t sum = -1;
    ASSERT_EQ(Expand(stored, &sum), c.plain);
    EXPECT_EQ(sum, SumOf(c.plain));
  }
}

TEST(Method1, ScrambledRoundTripThroughRunCodec) {
  const Bytes plain = Runs(20000, {0x00, 0x94, 0x41}, 50, 6);
  const int32_t key = 0x5A00C3F1;
  int32_t sum = -1;
  // The same key must undo the scrambling, and the checksum still matches the plain bytes rather
  // than the stored ones.
  const Bytes stored = Compress(plain, &sum, key);
  EXPECT_NE(stored, Compress(plain)) << "the key changes the stored bytes";
  EXPECT_EQ(Expand(stored, &sum, key), plain);
  EXPECT_EQ(sum, SumOf(plain));
}

TEST(Method1, CancelEndsTheInputAndTheRunIsClosed) {
  // A run spans the first block boundary; cancelling at the second block ends the input at 8192
  // bytes, and the stream is that of the first block alone.
  const Bytes plain = Join({RandomBytes(8000, 7), Bytes(12000, 0x41)});
  // The expected stream is the first block compressed on its own. The run that crosses the block
  // boundary must be closed at the cut, not carried into the missing second block.
  const Bytes firstBlock(plain.begin(), plain.begin() + kCoderBufferSize);
  int32_t sum = -1;
  EXPECT_EQ(CompressCancelledAtReport(kMethodFast, plain, 2, &sum), CompressUnbounded(firstBlock));
  EXPECT_EQ(sum, SumOf(firstBlock));
}

TEST(Method1, EveryCutOfAStreamExpandsToAPrefixOfItsInput) {
  const Bytes plain = Runs(600, {0x00, 0x94, 0x41}, 300, 8);
  const Bytes stored = CompressUnbounded(plain);
  const auto isPrefix = [&](const Bytes& out) {
    return out.size() <= plain.size() && std::equal(out.begin(), out.end(), plain.begin());
  };
  for (size_t cut = 0; cut <= stored.size(); ++cut) {
    SCOPED_TRACE(cut);
    // Every length of cut is tried, from nothing to the whole stream, so cuts land on literals,
    // markers and counts alike.
    Bytes out = Expand(Bytes(stored.begin(), stored.begin() + cut));
    if (isPrefix(out)) continue;
    // A cut inside a run token leaves a lone marker, which expands to one 0x94.
    ASSERT_FALSE(out.empty());
    ASSERT_EQ(out.back(), 0x94);
    out.pop_back();
    ASSERT_TRUE(isPrefix(out));
  }
}

TEST(Method1, GarbageStreamsExpandWithinTheirBound) {
  // No stream expands to more than 254 bytes per two stored bytes (plus one for a lone marker).
  std::mt19937 random(9);
  for (int round = 0; round < 200; ++round) {
    Bytes stored = RandomBytes(random() % 3000, random());
    // In odd rounds about a third of the bytes become markers, so run tokens with large random
    // counts are common.
    if (round % 2) std::replace_if(stored.begin(), stored.end(), [&](uint8_t) { return random() % 3 == 0; }, 0x94);
    const Bytes out = Expand(stored);
    // A count is one byte, so at most 255 copies, which is 254 added per two stored bytes. The
    // extra one covers a lone marker at the end.
    ASSERT_LE(out.size(), stored.size() / 2 * 254 + 1);
  }
  const Bytes allMarkers = Bytes(10001, 0x94);
  // With 10001 markers, each pair is a run token with count 0x94 = 148, which adds 147 bytes. 5000
  // pairs give 735000 bytes, and the last lone marker adds one 0x94.
  EXPECT_EQ(Expand(allMarkers).size(), 5000u * 147 + 1);
}

}  // namespace
