// The method-4 table builders: Huffman code construction with length limiting, canonical codes,
// decode tables with overflow trees, and the rejection of length sets that are not one complete code.
#include "codecs/method4/method4_huffman_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "archive/archive_errors.h"

using namespace codecs;

namespace {

using namespace method4;
using Lengths = std::vector<uint8_t>;
using Codes = std::vector<uint16_t>;

// The result of BuildHuffmanCode over a copy of the given counts.
struct TBuiltCode {
  int root = 0;
  std::vector<uint16_t> freq;  // counts followed by the internal weights
  Lengths lengths;
  Codes codes;
};

TBuiltCode Build(int n, const std::vector<uint16_t>& counts) {
  TBuiltCode built;
  built.freq.assign(2 * n - 1, 0);
  std::copy(counts.begin(), counts.end(), built.freq.begin());
  built.lengths.assign(n, 0xEE);
  built.codes.assign(n, 0xEEEE);
  auto tree = std::make_unique<THuffmanTree>();
  built.root = BuildHuffmanCode(n, built.freq.data(), built.lengths.data(), built.codes.data(), *tree);
  return built;
}

uint32_t KraftSum(const Lengths& lengths) {
  uint32_t sum = 0;
  for (uint8_t length : lengths)
    if (length != 0) sum += 1u << (16 - length);
  return sum;
}

// Looks a left-aligned code up the way the decoder does: the top tableBits bits index the table,
// every further bit steps through the overflow tree. Returns the symbol and counts the tree steps.
int Lookup(int n, const std::vector<TDecodeCell>& table, int tableBits, const THuffmanTree& tree, uint16_t code,
           int& steps) {
  int c = static_cast<int>(table[code >> (16 - tableBits)] & kCellSymbolMask);
  steps = 0;
  for (uint16_t bit = static_cast<uint16_t>(1u << (15 - tableBits)); c >= n; bit >>= 1) {
    if (bit == 0) return -1;  // ran out of code bits inside the tree
    c = (code & bit) ? tree.right[c] : tree.left[c];
    ++steps;
  }
  return c;
}

// A decode table and its trees, built from the given lengths.
struct TDecodeFixture {
  TDecodeFixture(int n, const Lengths& lengths, int tableBits)
      : n(n), tableBits(tableBits), table(size_t{1} << tableBits, 0xEEEE), tree(std::make_unique<THuffmanTree>()) {
    BuildDecodeTable(n, lengths.data(), tableBits, table.data(), *tree);
  }
  int Decode(uint16_t code, int& steps) const { return Lookup(n, table, tableBits, *tree, code, steps); }

  int n;
  int tableBits;
  std::vector<TDecodeCell> table;
  std::unique_ptr<THuffmanTree> tree;
};

TEST(BuildHuffmanCode, TwoSymbolsGetOneBitEach) {
  const TBuiltCode built = Build(kLenCodeSymbols, {0, 0, 0, 0, 0, 7, 0, 0, 0, 3});
  EXPECT_GE(built.root, kLenCodeSymbols);
  EXPECT_EQ(built.freq[built.root], 10);
  EXPECT_EQ(built.lengths[5], 1);
  EXPECT_EQ(built.lengths[9], 1);
  EXPECT_EQ(built.codes[5], 0x0000);
  EXPECT_EQ(built.codes[9], 0x8000);
  EXPECT_EQ(KraftSum(built.lengths), 65536u);
}

TEST(BuildHuffmanCode, OneOrNoSymbolGivesNoLengths) {
  struct Case {
    std::vector<uint16_t> counts;
    int root;
  };
  for (const Case& c : {Case{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, 12}, Case{{}, 0}}) {
    const TBuiltCode built = Build(kDistClassSymbols, c.counts);
    EXPECT_EQ(built.root, c.root);
    EXPECT_EQ(built.codes[c.root], 0);
    EXPECT_EQ(built.lengths, Lengths(kDistClassSymbols, 0));
  }
}

TEST(BuildHuffmanCode, FirstOutOfTheHeapGetsTheLongestCodes) {
  struct Case {
    std::vector<uint16_t> counts;
    Lengths lengths;
    Codes codes;
    uint16_t total;
  };
  const Case cases[] = {
      {{3, 3, 3, 3, 3}, {3, 2, 2, 2, 3}, {0xC000, 0x0000, 0x4000, 0x8000, 0xE000}, 15},
      {{1, 2, 1, 4}, {3, 2, 3, 1}, {0xC000, 0x8000, 0xE000, 0x0000}, 8},
      // Ties inside the heap: on equal weights the left child moves up.
      {{2, 4, 1, 1, 2, 1, 4}, {3, 2, 4, 4, 3, 3, 2}, {0x8000, 0x0000, 0xE000, 0xF000, 0xA000, 0xC000, 0x4000}, 15},
  };
  for (const Case& c : cases) {
    const TBuiltCode built = Build(kDistClassSymbols, c.counts);
    EXPECT_EQ(built.freq[built.root], c.total);
    EXPECT_EQ(Lengths(built.lengths.begin(), built.lengths.begin() + c.lengths.size()), c.lengths);
    EXPECT_EQ(Codes(built.codes.begin(), built.codes.begin() + c.codes.size()), c.codes);
  }
}

TEST(BuildHuffmanCode, FibonacciCountsAreLimitedToSixteenBits) {
  std::vector<uint16_t> counts = {1, 1};
  while (counts.size() < 18) counts.push_back(static_cast<uint16_t>(counts[counts.size() - 1] + counts[counts.size() - 2]));
  ASSERT_EQ(counts.back(), 2584);
  const Lengths expected = {16, 16, 16, 16, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  for (int n : {kLenCodeSymbols, kLitLenSymbols}) {
    const TBuiltCode built = Build(n, counts);
    EXPECT_EQ(Lengths(built.lengths.begin(), built.lengths.begin() + 18), expected) << "alphabet " << n;
    EXPECT_EQ(KraftSum(built.lengths), 65536u);
    // The codes are canonical and every one decodes back to its symbol, the long ones
    // through the overflow tree of the literal/length table.
    TDecodeFixture decoder(n, built.lengths, kLitLenTableBits);
    for (int s = 0; s < 18; ++s) {
      int steps = 0;
      EXPECT_EQ(decoder.Decode(built.codes[s], steps), s);
      EXPECT_EQ(steps, std::max(0, built.lengths[s] - kLitLenTableBits)) << "symbol " << s;
    }
  }
}

// Random and steeply skewed counts over every alphabet: the code is complete, at most 16 bits
// long, codes are distinct, and the decoder's tables give back every symbol.
TEST(BuildHuffmanCode, AgreesWithTheDecodeTableOnManyCountSets) {
  std::mt19937 random(4);
  struct Alphabet {
    int n;
    int tableBits;
  };
  for (const Alphabet a : {Alphabet{kLitLenSymbols, 12}, Alphabet{kLenCodeSymbols, 8}, Alphabet{kDistClassSymbols, 8}}) {
    for (int round = 0; round < 40; ++round) {
      std::vector<uint16_t> counts(a.n, 0);
      uint32_t total = 0;
      for (int s = 0; s < a.n && total < 60000; ++s) {
        uint16_t count = 0;
        switch (round % 4) {
          case 0: count = static_cast<uint16_t>(random() % 100); break;               // flat
          case 1: count = static_cast<uint16_t>(random() % 3 == 0 ? 0 : 1); break;  // many equal
          case 2: count = static_cast<uint16_t>(1u << (random() % 14)); break;     // steeply skewed
          default: count = static_cast<uint16_t>(s < 20 ? 1u << (s % 15) : random() % 2); break;
        }
        counts[s] = count;
        total += count;
      }
      const TBuiltCode built = Build(a.n, counts);
      int used = 0;
      for (int s = 0; s < a.n; ++s) {
        EXPECT_EQ(built.lengths[s] != 0, counts[s] != 0);
        EXPECT_LE(built.lengths[s], 16);
        used += counts[s] != 0;
      }
      if (used < 2) continue;
      EXPECT_EQ(built.freq[built.root], static_cast<uint16_t>(total));
      EXPECT_EQ(KraftSum(built.lengths), 65536u);
      TDecodeFixture decoder(a.n, built.lengths, a.tableBits);
      for (int s = 0; s < a.n; ++s) {
        if (built.lengths[s] == 0) continue;
        int steps = 0;
        ASSERT_EQ(decoder.Decode(built.codes[s], steps), s) << "alphabet " << a.n << " round " << round;
        // The bits below the code are free: any of them must lead to the same symbol.
        const uint16_t tail = static_cast<uint16_t>((1u << (16 - built.lengths[s])) - 1);
        ASSERT_EQ(decoder.Decode(static_cast<uint16_t>(built.codes[s] | tail), steps), s);
      }
    }
  }
}

TEST(BuildDecodeTable, ShortCodesFillRangesOfCells) {
  const TDecodeFixture decoder(4, {1, 2, 3, 3}, 8);
  for (int cell = 0; cell < 256; ++cell) {
    const TDecodeCell expected = cell < 128   ? MakeDecodeCell(0, 1)
                                 : cell < 192 ? MakeDecodeCell(1, 2)
                                 : cell < 224 ? MakeDecodeCell(2, 3)
                                              : MakeDecodeCell(3, 3);
    EXPECT_EQ(decoder.table[cell], expected) << "cell " << cell;
  }
}

// Every length from 1 to 15 once and 16 twice: the codes of 13 to 16 bits share the last cell
// of the 12-bit table and reach their symbols after 1 to 4 tree steps. Symbol 0 is one of the
// deepest leaves, whose link value 0 is also the value of a link not yet used.
TEST(BuildDecodeTable, LongCodesWalkTheOverflowTree) {
  Lengths lengths(kLitLenSymbols, 0);
  lengths[0] = 16;
  for (int length = 1; length <= 16; ++length) lengths[100 + length] = static_cast<uint8_t>(length);
  const TDecodeFixture decoder(kLitLenSymbols, lengths, kLitLenTableBits);
  struct Case {
    uint16_t code;
    int symbol;
    int steps;
  };
  const Case cases[] = {
      {0x0000, 101, 0}, {0x8000, 102, 0}, {0xFFE0, 112, 0}, {0xFFF0, 113, 1}, {0xFFF8, 114, 2},
      {0xFFFC, 115, 3}, {0xFFFE, 0, 4},   {0xFFFF, 116, 4},
  };
  EXPECT_GE(decoder.table[0xFFF], kLitLenSymbols);
  for (const Case& c : cases) {
    int steps = 0;
    EXPECT_EQ(decoder.Decode(c.code, steps), c.symbol) << std::hex << c.code;
    EXPECT_EQ(steps, c.steps) << std::hex << c.code;
  }
}

TEST(BuildDecodeTable, AllZeroLengthsLeaveTheTableAsItWas) {
  const TDecodeFixture decoder(kDistClassSymbols, Lengths(kDistClassSymbols, 0), 8);
  EXPECT_EQ(decoder.table, std::vector<TDecodeCell>(256, 0xEEEE));
}

TEST(BuildDecodeTable, RejectsLengthsThatAreNotOneCompleteCode) {
  struct Case {
    const char* what;
    Lengths lengths;
  };
  const Case cases[] = {
      {"over-full by half", {1, 1, 1}},
      {"twice full (passes a sum taken modulo 2^16)", {1, 1, 1, 1}},
      {"incomplete", {1, 2}},
      {"single one-bit code", {1}},
      {"length above sixteen", {1, 17, 2}},
      {"sixteen times full", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.lengths.size());
    std::vector<TDecodeCell> table(256, 0xEEEE);
    auto tree = std::make_unique<THuffmanTree>();
    try {
      BuildDecodeTable(n, c.lengths.data(), 8, table.data(), *tree);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ELZHBadDecodeTable& e) {
      EXPECT_EQ(e.Message(), "Bad decode table in archive!") << c.what;
    }
  }
}

// A length of 20 (the largest the stream's length field can give) is refused even though the
// other lengths form a complete code on their own.
TEST(BuildDecodeTable, RejectsLengthTwentyThatWouldVanishFromTheSum) {
  Lengths lengths(kLitLenSymbols, 0);
  for (int s = 0; s < 256; ++s) lengths[s] = 8;
  lengths[300] = 20;
  std::vector<TDecodeCell> table(4096, 0);
  auto tree = std::make_unique<THuffmanTree>();
  EXPECT_THROW(BuildDecodeTable(kLitLenSymbols, lengths.data(), 12, table.data(), *tree), ELZHBadDecodeTable);
}

}  // namespace
