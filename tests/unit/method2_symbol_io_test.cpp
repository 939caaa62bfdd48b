// Method 2's bit stream: bit packing, the distance code and its lookup, and symbol codes longer
// than 16 bits, each written and read back.
#include "codecs/method2/method2_symbol_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "codecs/method2/method2_distance_code.h"

using namespace codecs;
using namespace rtl;

namespace {

using namespace method2;
using Bytes = std::vector<uint8_t>;

Bytes Contents(TMemoryStream& stream) { return Bytes(stream.Memory(), stream.Memory() + stream.Size()); }

// Collects what a writer produces into a memory stream, over a channel with no output budget.
class Written {
 public:
  Written() : io_(dest_, source_, {0, TCodecDirection::cdExpand}), bits(io_) {}
  Bytes Finish() {
    bits.FlushCode();
    io_.Finish();
    return Contents(dest_);
  }

 private:
  TMemoryStream source_;
  TMemoryStream dest_;
  TCoderStream io_;

 public:
  TBitWriter bits;
};

// Reads bits from given bytes.
class Reading {
 public:
  explicit Reading(const Bytes& stored)
      : stored_(stored),
        source_(stored_.data(), static_cast<int64_t>(stored_.size())),
        io_(dest_, source_, {static_cast<int32_t>(stored_.size()), TCodecDirection::cdExpand}),
        bits(io_) {}

 private:
  Bytes stored_;
  TCustomMemoryStream source_;
  TMemoryStream dest_;
  TCoderStream io_;

 public:
  TBitReader bits;
};

TEST(Method2Bits, PacksFromTheTopBitAndPadsTheLastByte) {
  Written out;
  out.bits.PutCode(3, 0b101u << 13);
  out.bits.PutCode(16, 0xFFFF);
  out.bits.PutCode(1, 0x8000);
  out.bits.PutCode(4, 0b0110u << 12);
  EXPECT_EQ(out.Finish(), (Bytes{0xBF, 0xFF, 0xF6}));

  Written exact;
  exact.bits.PutCode(8, 0xA500);
  exact.bits.PutCode(16, 0x1234);
  EXPECT_EQ(exact.Finish(), (Bytes{0xA5, 0x12, 0x34})) << "nothing is added to whole bytes";
}

// The n leading bits as a number, taken the way the expander takes them.
int Take(TBitReader& bits, int n) {
  bits.Need(n);
  codecs::TStoredBits& held = bits.Held();
  const int value = static_cast<int>(held.Peek(n));
  held.Drop(n);
  return value;
}

TEST(Method2Bits, ReadsBitsThenZerosPastTheEnd) {
  Reading in({0xBF, 0xFF, 0xF6});
  EXPECT_EQ(Take(in.bits, 1), 1);
  EXPECT_EQ(Take(in.bits, 2), 0b01);
  EXPECT_EQ(Take(in.bits, 8), 0xFF);
  EXPECT_EQ(Take(in.bits, 5), 0x1F);
  EXPECT_EQ(Take(in.bits, 8), 0xF6);
  EXPECT_FALSE(in.bits.RanOut());
  EXPECT_EQ(Take(in.bits, 3), 0);
  EXPECT_TRUE(in.bits.RanOut()) << "bits past the end are counted";
  EXPECT_EQ(Take(in.bits, 8), 0);
  EXPECT_EQ(Take(in.bits, 1), 0);
}

// Distance values as the stream carries them: the code of the upper six bits, from 3 bits for the
// nearest values to 8 for the farthest (here the first code of every length, and the last), then
// the lower six bits.
TEST(Method2Distance, WritesTheCodeOfTheUpperBitsThenTheLowerSix) {
  const struct {
    int value;
    Bytes stored;
  } cases[] = {
      {0, {0x00, 0x00}},     // 000 000000
      {64, {0x20, 0x00}},    // 0010 000000
      {261, {0x50, 0xA0}},   // 01010 000101
      {768, {0x90, 0x00}},   // 100100 000000
      {1599, {0xC1, 0xF8}},  // 1100000 111111
      {3072, {0xF0, 0x00}},  // 11110000 000000
      {4094, {0xFF, 0xF8}},  // 11111111 111110
  };
  for (const auto& c : cases) {
    Written out;
    WriteDistance(out.bits, c.value);
    EXPECT_EQ(out.Finish(), c.stored) << c.value;
  }
}

// The reader finds a code by the byte it begins: every byte begins with the code of exactly the
// upper bits its lookup entry names.
TEST(Method2Distance, LookupNamesTheCodeEveryByteBeginsWith) {
  for (int x = 0; x < 256; ++x) {
    const TDistanceLookup entry = kDistanceLookup[x];
    const TDistanceCode code = kDistanceCodes[entry.high];
    EXPECT_EQ(entry.length, code.length) << x;
    EXPECT_EQ(x >> (8 - code.length), code.code) << "byte " << x << " begins with the code of its u";
  }
}

TEST(Method2Distance, EveryValueRoundTripsInItsCodeLength) {
  Written out;
  size_t bits = 0;
  for (int v = 0; v < kRingSize - 1; ++v) {
    WriteDistance(out.bits, v);
    bits += kDistanceCodes[v >> 6].length + 6;
  }
  const Bytes stored = out.Finish();
  EXPECT_EQ(stored.size(), (bits + 7) / 8);
  Reading in(stored);
  for (int v = 0; v < kRingSize - 1; ++v) ASSERT_EQ(ReadDistance(in.bits), v);
}

TEST(Method2Symbols, CodesLongerThanSixteenBitsRoundTrip) {
  // Most symbols are counted a hundred times; eleven have counts 1, 1, 2, 3, 5, ..., 89, which
  // hangs them in a chain below the rest, so that the rarest have codes of more than 16 bits.
  // Those are sent in two pieces and must read back whole. It is about the deepest tree whose
  // root count stays within FreqLimit, and still within LongestSymbolCode, which the expander
  // relies on to read a whole symbol after one refill.
  const int chain[] = {1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89};
  const int chainLength = static_cast<int>(std::size(chain));
  std::vector<int> symbols;
  for (int s = 0; s < kSymbolCount; ++s) {
    const int count = s < chainLength ? chain[s] : 100;
    symbols.insert(symbols.end(), count - 1, s);  // the model starts every count at 1
  }
  std::mt19937 random(3);
  std::shuffle(symbols.begin(), symbols.end(), random);
  for (int s = 0; s < chainLength; ++s) symbols.push_back(s);

  auto model = std::make_unique<TMethod2Model>();
  model->InitModel();
  Written out;
  int longest = 0;
  for (int s : symbols) {
    int n = 0;
    for (int k = model->LeafOf(s); k != kRootPosition; k = model->ParentOf[k]) ++n;
    longest = std::max(longest, n);
    WriteSymbol(out.bits, *model, s);
  }
  ASSERT_GT(longest, 16) << "the symbols must reach codes of more than 16 bits";
  EXPECT_LE(longest, kLongestSymbolCode);
  ASSERT_LT(model->SymbolFreq[kRootPosition], kFreqLimit);

  auto readModel = std::make_unique<TMethod2Model>();
  readModel->InitModel();
  Reading in(out.Finish());
  for (size_t i = 0; i < symbols.size(); ++i) ASSERT_EQ(ReadSymbol(in.bits, *readModel), symbols[i]) << i;
}

}  // namespace
