// Method 2 through RunCodec: the format's byte vectors in both directions, the output budget,
// round trips from nothing to megabytes (through model rebuilds and many window wraps), the
// expander's use of its input, cancelling, and truncated, damaged and garbage streams.
#include "codecs/method2/method2.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_errors.h"
#include "archive/archive_format.h"
#include "codecs/method2/method2_model.h"
#include "codecs/method2/method2_symbol_io.h"
#include "tests/support/codec_inputs.h"
#include "tests/support/codec_round_trip.h"

using namespace codecs;
using namespace archive;
using namespace rtl;

namespace {

using namespace codec_inputs;
using namespace codec_round_trip;

constexpr size_t kLongestMatch = 60;

Bytes Compress(const Bytes& plain, int32_t* checkSum = nullptr) {
  return CompressWithRunCodec(kMethodGood, plain, checkSum);
}

Bytes Expand(const Bytes& stored, int32_t expandedSize, int32_t* checkSum = nullptr) {
  return ExpandWithRunCodec(kMethodGood, stored, expandedSize, checkSum);
}

Bytes CompressUnbounded(const Bytes& plain) { return codec_round_trip::CompressUnbounded(CompressMethod2, plain); }

// Words from a fixed vocabulary with spaces and line breaks, like a text file.
Bytes Text(size_t size, uint32_t seed) {
  static const char* const words[] = {"архив", "setup", "the", "window", "of", "bytes", "Vellamix", "и",
                                      "match", "tree",  "\r\n", "code",   "a",  "ring",  "symbol",   "сжатие"};
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    text += words[random() % std::size(words)];
    text += ' ';
  }
  text.resize(size);
  return Bytes(text.begin(), text.end());
}

// Mixed material: text, runs far longer than a match, random stretches and repeats of earlier
// blocks at distances near the window size.
Bytes Mixed(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes data;
  while (data.size() < size) {
    switch (random() % 4) {
      case 0: {
        const Bytes t = Text(1 + random() % 3000, random());
        data.insert(data.end(), t.begin(), t.end());
        break;
      }
      case 1:
        data.insert(data.end(), 1 + random() % 500, static_cast<uint8_t>(random()));
        break;
      case 2: {
        const Bytes r = RandomBytes(1 + random() % 2000, random());
        data.insert(data.end(), r.begin(), r.end());
        break;
      }
      default:
        if (data.size() > 4100) {
          const size_t from = data.size() - 4090 - random() % 6;
          for (size_t i = 0, n = 1 + random() % 200; i < n; ++i) data.push_back(data[from + i]);
        }
        break;
    }
  }
  data.resize(size);
  return data;
}

TEST(Method2, CompressesAndExpandsTheFormatsVectors) {
  const std::vector<TStreamVector> vectors = {
      {"four bytes: a literal, then a match of 3 at distance value 0", Bytes(4, 0x41), {0xE6, 0xC6, 0x00, 0x00}},
      {"ten bytes: a literal, then a match of 9", Bytes(10, 0x41), {0xE6, 0xC9, 0x00, 0x00}},
      {"abc four times: three literals, then a match of 9 at distance value 2", RepeatToSize({0x61, 0x62, 0x63}, 12),
       {0xF6, 0xFB, 0xBD, 0xF2, 0x40, 0x20}},
  };
  for (const TStreamVector& v : vectors) {
    SCOPED_TRACE(v.name);
    int32_t compressSum = -1, expandSum = -1;
    EXPECT_EQ(Compress(v.plain, &compressSum), v.stored);
    EXPECT_EQ(Expand(v.stored, static_cast<int32_t>(v.plain.size()), &expandSum), v.plain);
    EXPECT_EQ(compressSum, SumOf(v.plain));
    EXPECT_EQ(expandSum, SumOf(v.plain));
  }
  int32_t sum = -1;
  Compress(Bytes(4, 0x41), &sum);
  EXPECT_EQ(sum, 260);
}

TEST(Method2, SingleBytesAreLiteralsLongerThanTheirInput) {
  // A space is a literal although the window is full of spaces: no match outlasts the input.
  const std::vector<TStreamVector> vectors = {
      {"A", {0x41}, {0xE6, 0x80}},
      {"space", {0x20}, {0xD6, 0x00}},
  };
  for (const TStreamVector& v : vectors) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(CompressUnbounded(v.plain), v.stored);
    EXPECT_EQ(Expand(v.stored, 1), v.plain);
    TCustomMemoryStream source(v.plain.data(), 1);
    TMemoryStream dest;
    int32_t sum = 0;
    EXPECT_THROW(RunCodec(dest, source, 1, 0, kMethodGood, sum, TCodecDirection::cdCompress, false, 0, {}),
                 EUnableToCompress);
    EXPECT_EQ(dest.Size(), 0);
  }
}

TEST(Method2, IncompressibleInputIsRefused) {
  for (size_t size : {2u, 100u, 20000u}) {
    const Bytes plain = RandomBytes(size, static_cast<uint32_t>(size));
    TCustomMemoryStream source(plain.data(), static_cast<int64_t>(size));
    TMemoryStream dest;
    int32_t sum = 0;
    EXPECT_THROW(RunCodec(dest, source, static_cast<int32_t>(size), 0, kMethodGood, sum, TCodecDirection::cdCompress,
                          false, 0, {}),
                 EUnableToCompress)
        << size;
    EXPECT_EQ(dest.Size(), static_cast<int64_t>(size / kCoderBufferSize * kCoderBufferSize))
        << "only whole blocks written before the refusal stay";
  }
}

TEST(Method2, EmptyInputAndEmptyOutput) {
  EXPECT_TRUE(Compress({}).empty());
  // Expanded size 0 reads nothing, whatever the stored data.
  const Bytes garbage = RandomBytes(100, 1);
  TCustomMemoryStream source(garbage.data(), 100);
  TMemoryStream dest;
  int32_t sum = -1;
  RunCodec(dest, source, 100, 0, kMethodGood, sum, TCodecDirection::cdExpand, false, 0, {});
  EXPECT_EQ(dest.Size(), 0);
  EXPECT_EQ(source.Position(), 0);
  EXPECT_EQ(sum, 0);
}

TEST(Method2, RoundTripsFromNothingToMegabytes) {
  const struct {
    const char* name;
    Bytes plain;
  } cases[] = {
      {"two bytes", {0x20, 0x20}},
      {"three spaces", Bytes(3, 0x20)},
      {"59 bytes of text", Text(59, 1)},
      {"60 bytes of text", Text(60, 2)},
      {"61 bytes of text", Text(61, 3)},
      {"one window less a byte", Text(4095, 4)},
      {"one window", Text(4096, 5)},
      {"one window and a byte", Text(4097, 6)},
      {"runs of zeros far longer than a match", Join({Bytes(1000, 0), Text(100, 7), Bytes(61, 0), Bytes(121, 0x20)})},
      {"a block repeated at the largest distance", RepeatToSize(RandomBytes(4095, 8), 5 * 4095)},
      {"a block repeated at one more than the largest distance", RepeatToSize(RandomBytes(4096, 9), 5 * 4096)},
      {"a block repeated at one beyond that", RepeatToSize(RandomBytes(4097, 10), 5 * 4097)},
      {"random bytes: literals only, past a model rebuild", RandomBytes(50000, 11)},
      {"small alphabet: short matches everywhere", SmallAlphabet(200000, 3, 12)},
      {"mixed material over hundreds of window wraps", Mixed(2 << 20, 13)},
      {"several megabytes of text", Text(4 << 20, 14)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes stored = CompressUnbounded(c.plain);
    int32_t sum = -1;
    ASSERT_EQ(Expand(stored, static_cast<int32_t>(c.plain.size()), &sum), c.plain);
    EXPECT_EQ(sum, SumOf(c.plain));
  }
}

TEST(Method2, RepeatsCostFarLessThanTheirInput) {
  // Long runs become one 60-byte match after another: a couple of bytes each.
  const Bytes zeros(1 << 20, 0);
  int32_t sum = -1;
  const Bytes stored = Compress(zeros, &sum);
  EXPECT_LT(stored.size(), zeros.size() / kLongestMatch * 2);
  EXPECT_EQ(Expand(stored, static_cast<int32_t>(zeros.size())), zeros);

  const Bytes text = Text(1 << 20, 15);
  EXPECT_LT(Compress(text).size(), text.size() / 2);
}

TEST(Method2, ExpanderReadsTheWholeStream) {
  // The last stored byte is needed: every stored byte is delivered to the expander.
  for (size_t size : {1u, 4u, 1000u, 100000u}) {
    const Bytes plain = Text(size, static_cast<uint32_t>(size));
    const Bytes stored = CompressUnbounded(plain);
    const TChannelRun run = RunOverChannel(stored, {static_cast<int32_t>(stored.size()), TCodecDirection::cdExpand},
                                           [&](TCoderStream& io) { ExpandMethod2(io, static_cast<int32_t>(size)); });
    EXPECT_EQ(run.inputSum, static_cast<uint32_t>(SumOf(stored))) << size;
    EXPECT_EQ(run.output, plain) << size;
  }
}

TEST(Method2, CancelledExpansionReadsZeroBitsToTheExpectedSize) {
  const Bytes plain = Text(30000, 16);
  const Bytes stored = CompressUnbounded(plain);
  TCustomMemoryStream source(stored.data(), static_cast<int64_t>(stored.size()));
  TMemoryStream dest;
  int32_t sum = -1;
  RunCodec(dest, source, static_cast<int32_t>(stored.size()), 30000, kMethodGood, sum, TCodecDirection::cdExpand, false,
           0, [](int32_t& percent) { percent = -1; });
  // Cancelled at the first block: the bytes come from zero bits alone, as from a stream of zero
  // bytes long enough for them; the run ends normally.
  EXPECT_EQ(Contents(dest), Expand(Bytes(200000, 0), 30000));
}

TEST(Method2, CompressionCancelledAtTheSecondBlockCodesTheFirst) {
  const Bytes plain = Text(30000, 17);
  const Bytes firstBlock(plain.begin(), plain.begin() + kCoderBufferSize);
  // The stream is complete in itself; the checksum is not looked at, since bytes still buffered
  // are delivered (and summed) while the compressor winds down.
  EXPECT_EQ(CompressCancelledAtReport(kMethodGood, plain, 2), CompressUnbounded(firstBlock));
}

// A stream written symbol by symbol: a literal byte, or a match of length 3..60 at distance value
// 0..4094 (copying from value + 1 bytes back).
struct TSymbol {
  int literal = -1;  // the byte, or -1 for a match
  int length = 0;
  int distanceValue = 0;
};

Bytes WriteStream(const std::vector<TSymbol>& symbols) {
  TMemoryStream source, dest;
  TCoderStream io(dest, source, {0, TCodecDirection::cdExpand});
  method2::TBitWriter bits(io);
  const auto model = std::make_unique<method2::TMethod2Model>();
  model->InitModel();
  for (const TSymbol& s : symbols) {
    if (s.literal >= 0) {
      method2::WriteSymbol(bits, *model, s.literal);
    } else {
      method2::WriteSymbol(bits, *model, method2::kMatchSymbolBase + s.length);
      method2::WriteDistance(bits, s.distanceValue);
    }
  }
  bits.FlushCode();
  io.Finish();
  return Contents(dest);
}

// Before the first byte the window holds what the ring holds there: spaces at distances up to
// 4036, and zeros farther back, in the ring positions the input has not reached yet. A first match
// that reaches back 4,037 to 4,095 bytes copies those zeros.
TEST(Method2, TheFirstMatchesCopyTheWindowBeforeTheFirstByte) {
  const Bytes zeros5(5, 0), spaces5(5, ' ');
  const struct {
    const char* name;
    std::vector<TSymbol> symbols;
    Bytes expanded;
  } cases[] = {
      {"4,036 back: spaces", {{-1, 3, 4035}}, FromText("   ")},
      {"4,037 back: a zero, then spaces", {{-1, 3, 4036}}, {0, ' ', ' '}},
      {"4,041 back: five zeros, then spaces", {{-1, 10, 4040}}, Join({zeros5, spaces5})},
      {"4,095 back: 59 zeros and a space", {{-1, 60, 4094}}, Join({Bytes(59, 0), FromText(" ")})},
      {"4,095 back from the second byte: zeros", {{'x', 0, 0}, {-1, 4, 4094}}, Join({FromText("x"), Bytes(4, 0)})},
      {"a match of those zeros repeated", {{-1, 10, 4094}, {-1, 3, 0}}, Bytes(13, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Expand(WriteStream(c.symbols), static_cast<int32_t>(c.expanded.size())), c.expanded);
  }
}

// A stream cut anywhere is refused as truncated: its last byte always holds bits of its last
// symbol. The bytes that did arrive are handed on first, as they were decoded.
TEST(Method2, TruncatedStreamsAreRefused) {
  const Bytes plain = Mixed(20000, 18);
  const Bytes stored = CompressUnbounded(plain);
  const int32_t size = static_cast<int32_t>(plain.size());
  for (size_t cut = 0; cut < stored.size(); cut += 1 + cut / 3) {
    SCOPED_TRACE(cut);
    const Bytes truncated(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut));
    TCustomMemoryStream source(truncated.data(), static_cast<int64_t>(truncated.size()));
    TMemoryStream dest;
    TCoderStream io(dest, source, {static_cast<int32_t>(truncated.size()), TCodecDirection::cdExpand});
    EXPECT_THROW(ExpandMethod2(io, size), ETruncatedData);
    io.Finish();
    const Bytes handedOn = Contents(dest);
    ASSERT_LE(handedOn.size(), plain.size());
    EXPECT_TRUE(std::equal(handedOn.begin(), handedOn.end(), plain.begin()));
  }
}

// Damaged and garbage streams give exactly the expected size (a match that would pass it is
// cut there) or are refused as truncated; nothing else.
TEST(Method2, DamagedAndGarbageStreamsGiveTheirSizeOrAreRefused) {
  std::mt19937 random(19);
  const Bytes plain = Mixed(50000, 20);
  const Bytes stored = CompressUnbounded(plain);
  auto expectSizeOrRefusal = [](const Bytes& stream, int32_t size) {
    try {
      EXPECT_EQ(Expand(stream, size).size(), static_cast<size_t>(size));
    } catch (const ETruncatedData&) {
    }
  };
  for (int round = 0; round < 30; ++round) {
    Bytes damaged = stored;
    for (int flips = 1 + random() % 4; flips > 0; --flips) damaged[random() % damaged.size()] ^= 1 << (random() % 8);
    expectSizeOrRefusal(damaged, static_cast<int32_t>(plain.size()));
  }
  for (int round = 0; round < 30; ++round) {
    const int32_t size = static_cast<int32_t>(random() % 70000);
    const Bytes garbage = RandomBytes(random() % 20000, random());
    expectSizeOrRefusal(garbage, size);
  }
  // All-ones streams walk to the deepest leaves and the farthest distances.
  EXPECT_EQ(Expand(Bytes(400000, 0xFF), 100000).size(), 100000u);
  // A match whose length passes the expected size is cut: ten bytes 0x41 as a literal and a
  // match of nine, expanded to five.
  EXPECT_EQ(Expand({0xE6, 0xC9, 0x00, 0x00}, 5), Bytes(5, 0x41));
}

}  // namespace
