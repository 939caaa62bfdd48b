// The method-4 expander, run through the coder byte stream over memory streams: known streams,
// streams made here bit by bit (block headers, long codes, far and early matches), how far it
// reads, short and cancelled input, and the rejection of damaged block headers.
#include "codecs/method4/method4_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_errors.h"
#include "archive/archive_format.h"
#include "codecs/method4/method4_constants.h"
#include "tests/support/codec_inputs.h"
#include "tests/support/codec_round_trip.h"

using namespace codecs;
using namespace archive;
using namespace rtl;

namespace {

using namespace codec_inputs;
using namespace codec_round_trip;
using namespace method4;
using Lengths = std::vector<uint8_t>;

// Expands stored through a coder byte stream that may read sourceSize bytes (all of stored by
// default); the run's input sum is that of the source bytes the expander asked for.
TChannelRun Expand(const Bytes& stored, int32_t expandedSize, int32_t sourceSize = -1,
                   TShowProgressEvent onShowProgress = {}) {
  if (sourceSize < 0) sourceSize = static_cast<int32_t>(stored.size());
  return RunOverChannel(stored, {sourceSize, TCodecDirection::cdExpand, 0, false, std::move(onShowProgress)},
                        [&](TCoderStream& io) { ExpandMethod4(io, expandedSize); });
}

// Writes fields most significant bit first, as the stored stream carries them.
class TBitWriter {
 public:
  // The low n bits of value.
  void Put(int n, uint32_t value) {
    for (int i = n - 1; i >= 0; --i) {
      if (free_ == 0) {
        bytes_.push_back(0);
        free_ = 8;
      }
      --free_;
      if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(1u << free_);
    }
  }
  // The last byte is filled up with zero bits.
  const Bytes& Stored() const { return bytes_; }

 private:
  Bytes bytes_;
  int free_ = 0;  // unused bits in the last byte
};

// A Huffman code given by its lengths, with the canonical codes that belong to them: shorter
// codes first, equal lengths in symbol order.
class TCode {
 public:
  TCode() = default;
  explicit TCode(Lengths lengths) : lengths_(std::move(lengths)), codes_(lengths_.size()) {
    uint32_t next = 0;
    for (int length = 1; length <= 16; ++length) {
      for (size_t s = 0; s < lengths_.size(); ++s) {
        if (lengths_[s] != length) continue;
        codes_[s] = next >> (16 - length);
        next += 1u << (16 - length);
      }
    }
  }
  const Lengths& lengths() const { return lengths_; }
  void Write(TBitWriter& w, int symbol) const {
    ASSERT_NE(lengths_.at(symbol), 0) << "symbol " << symbol << " has no code";
    w.Put(lengths_[symbol], codes_[symbol]);
  }

 private:
  Lengths lengths_;
  std::vector<uint32_t> codes_;  // right-aligned code of each symbol
};

// Small-code lengths exactly as listed (the count is the list's size), with a zero-run field z
// after the third length when zeroRun >= 0.
void WriteSmallLengths(TBitWriter& w, const Lengths& lengths, int countBits, int zeroRun = -1) {
  w.Put(countBits, static_cast<uint32_t>(lengths.size()));
  for (size_t i = 0; i < lengths.size(); ++i) {
    const int k = lengths[i];
    if (k <= 6)
      w.Put(3, k);
    else
      w.Put(k - 3, (1u << (k - 3)) - 2);  // k - 4 one bits, then a zero bit
    if (i == 2 && zeroRun >= 0) {
      w.Put(2, static_cast<uint32_t>(zeroRun));
      i += static_cast<size_t>(zeroRun);
    }
  }
}

// The literal/length lengths sent with the code-length code lenCode: nonzero length k as symbol
// k + 2, zero runs as symbol 0 (one), 1 (3..18) or 2 (20..531).
void WriteLitLenLengths(TBitWriter& w, const Lengths& lengths, const TCode& lenCode) {
  int n = static_cast<int>(lengths.size());
  while (n > 0 && lengths[n - 1] == 0) --n;
  w.Put(9, static_cast<uint32_t>(n));
  for (int i = 0; i < n;) {
    if (lengths[i] != 0) {
      lenCode.Write(w, lengths[i++] + 2);
      continue;
    }
    int run = 0;
    while (i + run < n && lengths[i + run] == 0) ++run;
    i += run;
    if (run <= 2) {
      for (int k = 0; k < run; ++k) lenCode.Write(w, 0);
    } else if (run <= 18) {
      lenCode.Write(w, 1);
      w.Put(4, run - 3);
    } else if (run == 19) {
      lenCode.Write(w, 0);
      lenCode.Write(w, 1);
      w.Put(4, 15);
    } else {
      lenCode.Write(w, 2);
      w.Put(9, run - 20);
    }
  }
}

// A code-length code that can send every length 0..16: symbols 0..12 get 4 bits, 13..18 get 5.
Lengths EveryLengthCode() {
  Lengths lengths(kLenCodeSymbols, 4);
  for (int s = 13; s < kLenCodeSymbols; ++s) lengths[s] = 5;
  return lengths;
}

// Literals 9 bits; match symbols 256 and 257 (lengths 3 and 4) 8 bits, the other matches 9 bits.
Lengths EveryItemLitLenLengths() {
  Lengths lengths(kLitLenSymbols, 9);
  lengths[256] = lengths[257] = 8;
  return lengths;
}

// Classes 0 and 1 3 bits, classes 2..13 4 bits.
Lengths EveryClassLengths() {
  Lengths lengths(kDistClassSymbols, 4);
  lengths[0] = lengths[1] = 3;
  return lengths;
}

// One item of a block: a literal byte, or a match of length 3..256 at distance value 0..8191
// (copying from value + 1 bytes back).
struct TItem {
  int literal = -1;
  int length = 0;
  uint32_t distance = 0;
};
TItem Literal(uint8_t b) { return {b, 0, 0}; }
TItem Match(int length, uint32_t distance) { return {-1, length, distance}; }

// Writes one block: header with the given codes (count = number of items unless given), then the items.
void WriteBlock(TBitWriter& w, const std::vector<TItem>& items, const TCode& litLen, const TCode& dist,
                int64_t headerCount = -1) {
  const TCode lenCode(EveryLengthCode());
  w.Put(16, static_cast<uint32_t>(headerCount >= 0 ? headerCount : static_cast<int64_t>(items.size())) & 0xFFFF);
  WriteSmallLengths(w, lenCode.lengths(), 5, 0);
  WriteLitLenLengths(w, litLen.lengths(), lenCode);
  WriteSmallLengths(w, dist.lengths(), 4);
  for (const TItem& item : items) {
    if (item.literal >= 0) {
      litLen.Write(w, item.literal);
      continue;
    }
    litLen.Write(w, item.length + 253);
    int d = 0;
    while ((item.distance >> d) != 0) ++d;
    dist.Write(w, d);
    if (d >= 2) w.Put(d - 1, item.distance - (1u << (d - 1)));
  }
}

// What the items mean: each match byte repeats the byte distance + 1 places earlier, and
// places before the first byte read as spaces.
Bytes Meaning(const std::vector<TItem>& items) {
  Bytes out;
  for (const TItem& item : items) {
    if (item.literal >= 0) {
      out.push_back(static_cast<uint8_t>(item.literal));
      continue;
    }
    for (int k = 0; k < item.length; ++k) {
      const int64_t from = static_cast<int64_t>(out.size()) - item.distance - 1;
      out.push_back(from < 0 ? ' ' : out[from]);
    }
  }
  return out;
}

// Literals that do not repeat within a window: byte i is i mixed with i / 256.
std::vector<TItem> Literals(int count) {
  std::vector<TItem> items;
  for (int i = 0; i < count; ++i) items.push_back(Literal(static_cast<uint8_t>(i ^ (i >> 8) * 7)));
  return items;
}

std::vector<TItem> Concat(std::vector<TItem> a, const std::vector<TItem>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void ExpectRejected(const Bytes& stored, int32_t size, const char* what) {
  try {
    Expand(stored, size);
    ADD_FAILURE() << what << ": accepted";
  } catch (const ELZHBadDecodeTable& e) {
    EXPECT_EQ(e.Message(), "Bad decode table in archive!") << what;
  } catch (const Exception& e) {
    ADD_FAILURE() << what << ": refused for another reason: " << e.Message();
  }
}

// Streams written by the packer for known texts.
struct TKnownStream {
  Bytes stored;
  std::string text;
};
const TKnownStream kKnownStreams[] = {
    {{0x00, 0x01, 0x00, 0x00, 0x04, 0x10, 0x00}, "A"},
    {{0x00, 0x02, 0x20, 0x04, 0x30, 0x10, 0xB6, 0x55, 0x40, 0x10}, "AAAA"},
    {{0x00, 0x04, 0x28, 0x05, 0x30, 0x71, 0x37, 0x91, 0xD0, 0x21, 0xB0}, "abcabcabcabc"},
    {{0x00, 0x0C, 0x38, 0x8D, 0x50, 0xC0, 0xF1, 0x10, 0xE4, 0xFA, 0x19, 0x0E, 0x03, 0x83, 0x43, 0x9B, 0xD7, 0x3E},
     "abcXbcdefYabcdef"},
};

TEST(ExpandMethod4, kKnownStreams) {
  for (const TKnownStream& known : kKnownStreams)
    EXPECT_EQ(Expand(known.stored, static_cast<int32_t>(known.text.size())).output, FromText(known.text)) << known.text;
}

// The expander asks for the bytes that hold the bits it uses plus the two that fill its 16-bit
// look-ahead, and never for a byte after those.
TEST(ExpandMethod4, AsksForTwoBytesPastTheLastBitItUses) {
  const Bytes trailer = {0xFF, 0xFE, 0xFD, 0xFC, 0xFB};
  for (const TKnownStream& known : kKnownStreams) {
    Bytes stored = known.stored;
    stored.insert(stored.end(), trailer.begin(), trailer.end());
    const TChannelRun result = Expand(stored, static_cast<int32_t>(known.text.size()));
    EXPECT_EQ(result.output, FromText(known.text));
    const uint32_t used = std::accumulate(known.stored.begin(), known.stored.end(), 0u);
    EXPECT_EQ(result.inputSum, used + 0xFF + 0xFE) << known.text;
  }
}

TEST(ExpandMethod4, SizeZeroReadsAndWritesNothing) {
  const Bytes& stored = kKnownStreams[1].stored;
  TCustomMemoryStream source(stored.data(), static_cast<int64_t>(stored.size()));
  TMemoryStream dest;
  TCoderStream io(dest, source, {static_cast<int32_t>(stored.size()), TCodecDirection::cdExpand});
  ExpandMethod4(io, 0);
  io.Finish();
  EXPECT_EQ(source.Position(), 0);
  EXPECT_EQ(dest.Size(), 0);
}

// A stream whose symbols need bits past the end of the stored data is refused as cut short,
// whether it ends inside a block, before the next block's header or before any block at all;
// the bytes decoded from the bits that did arrive have been handed on. The padding bits of the
// last byte are still part of the data.
TEST(ExpandMethod4, SymbolsThatNeedBitsPastTheStoredDataAreRefusedAsTruncated) {
  TBitWriter literals;
  const std::vector<TItem> items = Literals(100);
  WriteBlock(literals, items, TCode(EveryItemLitLenLengths()), TCode(EveryClassLengths()));
  const Bytes cut(literals.Stored().begin(), literals.Stored().end() - 40);
  struct TCase {
    const char* what;
    Bytes stored;
    int32_t expandedSize;
    size_t handedOn;  // bytes that reach the output before the refusal, at least
  };
  const TCase cases[] = {
      {"no data at all", {}, 70000, 0},
      {"a block cut 40 bytes short", cut, 1000, 60},
      {"one whole block, a second one claimed", kKnownStreams[0].stored, 2, 1},
      {"a record that claims 2^31 - 1 bytes", kKnownStreams[3].stored, 2147483647, 16},
  };
  for (const TCase& c : cases) {
    TCustomMemoryStream source(c.stored.data(), static_cast<int64_t>(c.stored.size()));
    TMemoryStream dest;
    TCoderStream io(dest, source, {static_cast<int32_t>(c.stored.size()), TCodecDirection::cdExpand});
    EXPECT_THROW(ExpandMethod4(io, c.expandedSize), ETruncatedData) << c.what;
    io.Finish();
    EXPECT_GE(dest.Size(), static_cast<int64_t>(c.handedOn)) << c.what;
  }
  // The last item of a known stream ends inside its last byte, whose zero padding it may read.
  for (const TKnownStream& known : kKnownStreams)
    EXPECT_NO_THROW(Expand(known.stored, static_cast<int32_t>(known.text.size()))) << known.text;
}

// A cancel leaves the loaded bytes in the channel with the end of input reported; the expander
// must not read them but continue with zero bits.
TEST(ExpandMethod4, CancelledInputReadsAsZeroBits) {
  const TChannelRun result = Expand(kKnownStreams[3].stored, 16, -1, [](int32_t& percent) { percent = -1; });
  EXPECT_EQ(result.output, Bytes(16, 0));
}

// Cancelled at any block of a stream of several, the expander finishes on zero bits without
// reading outside its bit buffer (a full buffer may be asked to top up once the input has ended).
TEST(ExpandMethod4, ExpansionCancelledAtAnyReportEndsWithinItsBuffer) {
  const Bytes plain = SmallAlphabet(120000, 20, 5);
  const Bytes stored = CompressWithRunCodec(kMethodBest, plain);
  for (int cancelAt = 1; cancelAt <= 4; ++cancelAt) {
    SCOPED_TRACE(cancelAt);
    int reports = 0;
    const TChannelRun result =
        Expand(stored, static_cast<int32_t>(plain.size()), -1, [&](int32_t& percent) {
          if (++reports == cancelAt) percent = -1;
        });
    EXPECT_EQ(result.output.size(), plain.size());
    EXPECT_EQ(reports, cancelAt);
  }
}

TEST(ExpandMethod4, HeaderCountZeroMeans65536Symbols) {
  TBitWriter w;
  for (const auto& [count, symbol] : {std::pair{0u, 'x'}, std::pair{1u, 'y'}}) {
    w.Put(16, count);
    w.Put(5, 0), w.Put(5, 0);        // code-length code: single symbol 0
    w.Put(9, 0), w.Put(9, symbol);   // literal/length code: single symbol, no bits per item
    w.Put(4, 0), w.Put(4, 0);        // distance classes: single class 0
  }
  Bytes expected(65536, 'x');
  expected.push_back('y');
  EXPECT_EQ(Expand(w.Stored(), 65537).output, expected);
}

// Item sequences against their meaning, with codes that can send every literal, length and
// distance: far, near, overlapping, early and window-wrapping matches.
TEST(ExpandMethod4, MatchesCopyFromTheWindow) {
  const TCode litLen(EveryItemLitLenLengths());
  const TCode dist(EveryClassLengths());
  struct Case {
    const char* what;
    std::vector<TItem> items;
  };
  const Case cases[] = {
      {"distance 8191 reads the byte written 8192 places earlier",
       Concat(Literals(8192), {Match(3, 8191), Match(3, 0), Match(256, 8191)})},
      {"match before the first byte copies spaces", {Match(5, 100), Literal('a'), Match(4, 1), Match(3, 8191)}},
      {"distance 1 repeats one byte", {Literal('q'), Match(256, 0), Match(10, 1)}},
      {"source wraps the window end", Concat(Literals(8200), {Match(20, 15), Match(200, 8100)})},
      {"destination wraps the window end", Concat(Literals(8180), {Match(40, 99), Match(256, 4095)})},
      {"source ends exactly at the window end", Concat(Literals(8292), {Match(10, 108), Match(3, 2)})},
      // Symbol 256 (code 00000000) and class 0 (code 000) then look up cell 0 of the literal/length
      // table, which a write one past the window would spoil.
      {"destination ends exactly at the window end", Concat(Literals(8182), {Match(10, 0), Literal('e'), Match(3, 1)})},
      {"destination passes the window end by one byte",
       Concat(Literals(8183), {Match(10, 0), Match(3, 0), Match(3, 0), Literal('e'), Match(3, 1)})},
      {"short distances repeat the last bytes",
       {Literal('a'), Literal('b'), Literal('c'), Match(40, 2), Match(17, 6), Match(9, 5), Match(50, 7), Match(23, 8)}},
      {"matches across the second turn of the window",
       Concat(Literals(16380), {Match(20, 100), Match(10, 5), Match(256, 8191), Match(30, 20)})},
      {"every distance class", Concat(Literals(9000), {Match(3, 0), Match(4, 1), Match(5, 2), Match(6, 3), Match(7, 4),
                                                      Match(8, 7), Match(9, 8), Match(10, 15), Match(11, 16),
                                                      Match(12, 63), Match(13, 64), Match(14, 255), Match(15, 256),
                                                      Match(16, 1023), Match(17, 1024), Match(18, 4095),
                                                      Match(19, 4096), Match(20, 6000)})},
  };
  for (const Case& c : cases) {
    TBitWriter w;
    WriteBlock(w, c.items, litLen, dist);
    const Bytes expected = Meaning(c.items);
    EXPECT_EQ(Expand(w.Stored(), static_cast<int32_t>(expected.size())).output, expected) << c.what;
  }
}

// Many blocks of random items, over many turns of the window: every byte as the items mean it.
TEST(ExpandMethod4, RandomItemsOverManyWindowTurns) {
  const TCode litLen(EveryItemLitLenLengths());
  const TCode dist(EveryClassLengths());
  std::mt19937 random(7);
  std::vector<TItem> all;
  TBitWriter w;
  for (int block = 0; block < 12; ++block) {
    std::vector<TItem> items;
    for (int i = 0; i < 3000; ++i) {
      if (random() % 5 < 3) {
        items.push_back(Literal(static_cast<uint8_t>(random() % 40 + 'A')));
      } else {
        const int length = random() % 4 == 0 ? 3 + static_cast<int>(random() % 254) : 3 + static_cast<int>(random() % 12);
        const uint32_t distance = random() % 3 == 0 ? random() % 8192 : random() % 64;
        items.push_back(Match(length, distance));
      }
    }
    WriteBlock(w, items, litLen, dist);
    all = Concat(all, items);
  }
  const Bytes expected = Meaning(all);
  ASSERT_GT(expected.size(), 100000u);
  EXPECT_EQ(Expand(w.Stored(), static_cast<int32_t>(expected.size())).output, expected);
}

// A second block header that ends on each of the last bytes of the first full 8 KB input block
// (the first block's flat 8-bit literals move it one byte per step): the fast loop that follows
// must take no word from past the loaded block (the sanitizer build sees any such read).
TEST(ExpandMethod4, HeadersEndingAtTheEndOfALoadedBlockReadNothingPastIt) {
  Lengths flat(kLitLenSymbols, 0);
  std::fill(flat.begin(), flat.begin() + kLiteralSymbols, 8);
  const std::vector<TItem> second = Concat(Literals(200), {Match(40, 17), Match(100, 150), Literal('z')});
  for (int n = 7760; n < 7800; ++n) {
    TBitWriter w;
    const std::vector<TItem> first = Literals(n);
    WriteBlock(w, first, TCode(flat), TCode(EveryClassLengths()));
    WriteBlock(w, second, TCode(EveryItemLitLenLengths()), TCode(EveryClassLengths()));
    const Bytes expected = Meaning(Concat(first, second));
    ASSERT_EQ(Expand(w.Stored(), static_cast<int32_t>(expected.size())).output, expected) << n;
  }
}

// Several blocks in a row, each with its own codes, the window carrying over.
TEST(ExpandMethod4, BlocksFollowOneAnother) {
  const TCode litLen(EveryItemLitLenLengths());
  const TCode dist(EveryClassLengths());
  // Gaps between the used symbols of the second block take every kind of zero run: 97 zeros,
  // 1, 2, 7, 19 and 127.
  Lengths fewLiterals(kLitLenSymbols, 0);
  fewLiterals['a'] = 2, fewLiterals['c'] = 3, fewLiterals['f'] = 3, fewLiterals['n'] = 3, fewLiterals[130] = 3;
  fewLiterals[258] = 2;  // match length 5
  const TCode few(fewLiterals);
  const TCode twoClasses(Lengths{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1});  // classes 12 and 13
  const std::vector<TItem> first = Literals(3000);
  const std::vector<TItem> second = {Literal('a'), Literal('c'), Match(5, 2100), Literal('f'), Literal('n'),
                                     Literal(130),  Match(5, 5000), Literal('a')};
  const std::vector<TItem> third = {Match(200, 2)};
  TBitWriter w;
  WriteBlock(w, first, litLen, dist);
  WriteBlock(w, second, few, twoClasses);
  WriteBlock(w, third, litLen, dist);
  const Bytes expected = Meaning(Concat(Concat(first, second), third));
  EXPECT_EQ(Expand(w.Stored(), static_cast<int32_t>(expected.size())).output, expected);
}

// Literal codes of 1 to 16 bits; those of 13 to 16 bits continue through the overflow tree.
TEST(ExpandMethod4, LongCodesDecodeThroughTheOverflowTree) {
  Lengths lengths(kLitLenSymbols, 0);
  std::vector<TItem> items;
  for (int k = 0; k < 17; ++k) {
    lengths['A' + k] = static_cast<uint8_t>(std::min(k + 1, 16));
    items.push_back(Literal(static_cast<uint8_t>('A' + k)));
  }
  for (int k = 16; k >= 0; --k) items.push_back(Literal(static_cast<uint8_t>('A' + k)));
  TBitWriter w;
  WriteBlock(w, items, TCode(lengths), TCode(EveryClassLengths()));
  const Bytes expected = Meaning(items);
  EXPECT_EQ(Expand(w.Stored(), static_cast<int32_t>(expected.size())).output, expected);
}

// Different headers that announce the same codes: a zero-run field, a count beyond the alphabet
// whose extra lengths (up to 20) are read and ignored, a distance count of 15.
TEST(ExpandMethod4, SmallCodeHeaderForms) {
  const std::vector<TItem> items = {Literal('z'), Match(3, 0), Literal('y'), Match(4, 5)};
  const TCode litLen(EveryItemLitLenLengths());
  struct Case {
    const char* what;
    Lengths lenCode;  // code-length code lengths as sent
    int zeroRun;      // zero-run field value
    Lengths dist;     // distance-class lengths as sent
  };
  // Code-length symbols 3, 4, 5 (lengths 1..3) are not needed: 16 symbols of 4 bits.
  Lengths withGap(kLenCodeSymbols, 4);
  withGap[3] = withGap[4] = withGap[5] = 0;
  Lengths count31 = EveryLengthCode();
  for (int k = 0; k < 12; ++k) count31.push_back(static_cast<uint8_t>(k % 2 ? 20 : 5));
  Lengths dist15 = EveryClassLengths();
  dist15.push_back(20);
  const Case cases[] = {
      {"plain", EveryLengthCode(), 0, EveryClassLengths()},
      {"zero run of three after the third length", withGap, 3, EveryClassLengths()},
      {"code-length count 31", count31, 0, EveryClassLengths()},
      {"distance count 15", EveryLengthCode(), 0, dist15},
  };
  for (const Case& c : cases) {
    const TCode lenCode(Lengths(c.lenCode.begin(), c.lenCode.begin() + kLenCodeSymbols));
    const TCode dist(Lengths(c.dist.begin(), c.dist.begin() + kDistClassSymbols));
    TBitWriter w;
    w.Put(16, static_cast<uint32_t>(items.size()));
    WriteSmallLengths(w, c.lenCode, 5, c.zeroRun);
    WriteLitLenLengths(w, litLen.lengths(), lenCode);
    WriteSmallLengths(w, c.dist, 4);
    for (const TItem& item : items) {
      if (item.literal >= 0) {
        litLen.Write(w, item.literal);
        continue;
      }
      litLen.Write(w, item.length + 253);
      const int d = item.distance == 0 ? 0 : item.distance < 2 ? 1 : item.distance < 4 ? 2 : 3;
      dist.Write(w, d);
      if (d >= 2) w.Put(d - 1, item.distance - (1u << (d - 1)));
    }
    EXPECT_EQ(Expand(w.Stored(), 9).output, Meaning(items)) << c.what;
  }
}

// A match whose length runs past the expanded size writes only the bytes the entry has.
TEST(ExpandMethod4, MatchIsCutAtTheExpandedSize) {
  EXPECT_EQ(Expand(kKnownStreams[1].stored, 2).output, FromText("AA"));
  EXPECT_EQ(Expand(kKnownStreams[2].stored, 5).output, FromText("abcab"));
}

// An entry that ends inside a 256-byte match gets exactly its bytes, wherever the end falls: the
// literals before the match go through the fast loop, which must leave to the careful step, which
// cuts it, a match that does not fit the entry. Near and far distances (a byte-wise and a
// piece-wise copy), and items after the match, so that the loaded block has words to refill from.
TEST(ExpandMethod4, AnEntryEndingInsideALongMatchGetsExactlyItsBytes) {
  const TCode litLen(EveryItemLitLenLengths());
  const TCode dist(EveryClassLengths());
  constexpr int kBefore = 656;  // literals before the match
  for (const uint32_t distance : {0u, 1u, 600u}) {
    const std::vector<TItem> items = Concat(Concat(Literals(kBefore), {Match(kMaxMatch, distance)}), Literals(200));
    TBitWriter w;
    WriteBlock(w, items, litLen, dist);
    const Bytes meaning = Meaning(items);
    for (const int into : {1, 2, 3, 100, 253, 254, 255, 256}) {
      SCOPED_TRACE("distance " + std::to_string(distance) + ", " + std::to_string(into) + " bytes into the match");
      const Bytes expected(meaning.begin(), meaning.begin() + kBefore + into);
      const Bytes output = Expand(w.Stored(), static_cast<int32_t>(expected.size())).output;
      EXPECT_EQ(output.size(), expected.size());
      EXPECT_EQ(output, expected);
    }
  }
}

// Damaged block headers: the codes they announce cannot be laid out, or name symbols or lengths
// outside the alphabets. Each is written by its own steps and must be refused.
TEST(ExpandMethod4, RejectsDamagedHeaders) {
  const TCode lenCode(EveryLengthCode());
  // Header up to and including the code-length code.
  auto start = [&](TBitWriter& w) {
    w.Put(16, 1);
    WriteSmallLengths(w, lenCode.lengths(), 5, 0);
  };
  struct TDamagedHeader {
    const char* what;
    std::function<void(TBitWriter&)> write;
  };
  const TDamagedHeader cases[] = {
      {"incomplete literal/length code",
       [&](TBitWriter& w) {
         Lengths halfFull(kLitLenSymbols, 0);
         for (int s = 0; s < 256; ++s) halfFull[s] = 9;
         start(w);
         WriteLitLenLengths(w, halfFull, lenCode);
       }},
      {"literal/length count 511",
       [&](TBitWriter& w) {
         start(w);
         w.Put(9, 511);
       }},
      {"zero run past 510",
       [&](TBitWriter& w) {
         start(w);
         w.Put(9, 510);
         lenCode.Write(w, 8);  // one length 6
         lenCode.Write(w, 2);  // then 510 zeros: one past the last symbol
         w.Put(9, 510 - 20);
       }},
      {"single literal/length symbol 510",
       [&](TBitWriter& w) {
         start(w);
         w.Put(9, 0), w.Put(9, 510);
       }},
      {"single code-length symbol 19", [](TBitWriter& w) { w.Put(16, 1), w.Put(5, 0), w.Put(5, 19); }},
      {"single distance class 14",
       [](TBitWriter& w) {
         w.Put(16, 1), w.Put(5, 0), w.Put(5, 0), w.Put(9, 0), w.Put(9, 300), w.Put(4, 0), w.Put(4, 14);
       }},
      {"code length 17",
       [](TBitWriter& w) {
         w.Put(16, 1);
         WriteSmallLengths(w, {1, 17, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5, 0);
       }},
      {"four one-bit codes",
       [](TBitWriter& w) {
         w.Put(16, 1);
         WriteSmallLengths(w, {1, 1, 1, 1}, 5, 0);
       }},
      {"three one-bit distance codes",
       [](TBitWriter& w) {
         w.Put(16, 1), w.Put(5, 0), w.Put(5, 0), w.Put(9, 0), w.Put(9, 300);
         WriteSmallLengths(w, {1, 1, 1}, 4);
       }},
  };
  for (const TDamagedHeader& c : cases) {
    TBitWriter w;
    c.write(w);
    ExpectRejected(w.Stored(), 1, c.what);
  }
}

// A code-length field of 111 followed by thirteen one bits and one more bit is the longest field
// the header can hold (17 bits, a length past the longest code). Wherever it falls among the bits
// the reader holds, after any mix of 3- and 4-bit fields before it, it is read from bits the
// reader holds and refused as a bad code: a reader that took it from 16 held bits would be left
// owing a bit, and take the header for one cut short (or, under the sanitizers, shift by -1).
TEST(ExpandMethod4, TheLongestCodeLengthFieldIsRefusedWhereverItFalls) {
  for (int fourBitFields = 0; fourBitFields < 4; ++fourBitFields) {
    for (int threeBitFields = 0; fourBitFields + threeBitFields < 24; ++threeBitFields) {
      SCOPED_TRACE(std::to_string(fourBitFields) + " 4-bit and " + std::to_string(threeBitFields) + " 3-bit fields before");
      TBitWriter w;
      w.Put(16, 1);
      Lengths lengths(static_cast<size_t>(fourBitFields), 7);
      lengths.insert(lengths.end(), static_cast<size_t>(threeBitFields), 4);
      w.Put(5, static_cast<uint32_t>(lengths.size() + 1));
      for (size_t i = 0; i < lengths.size(); ++i) {
        w.Put(lengths[i] == 7 ? 4 : 3, lengths[i] == 7 ? 0b1110 : lengths[i]);
        if (i == 2) w.Put(2, 0);  // the zero-run field after the third length
      }
      w.Put(17, 0x1FFFF);
      if (lengths.size() < 3) w.Put(2, 0);
      for (int i = 0; i < 8; ++i) w.Put(16, 0);  // more stored bits, so that the refusal is not for want of them
      ExpectRejected(w.Stored(), 1, "a 17-bit code-length field");
    }
  }
}

// A literal/length count of 511 whose first 510 lengths form a complete code (symbols 0 and 1 of
// one bit each) and whose 511th length is nonzero, in a block that would otherwise decode: the
// count is refused before a length is written past the alphabet's 510.
TEST(ExpandMethod4, LiteralLengthCountPastTheAlphabetIsRefusedEvenWhenItsCodeIsComplete) {
  const TCode lenCode(EveryLengthCode());
  TBitWriter w;
  w.Put(16, 1);
  WriteSmallLengths(w, lenCode.lengths(), 5, 0);
  w.Put(9, kLitLenSymbols + 1);
  lenCode.Write(w, 1 + kLengthSymbolOffset);  // symbol 0: length 1
  lenCode.Write(w, 1 + kLengthSymbolOffset);  // symbol 1: length 1
  lenCode.Write(w, kLongZeroRunSymbol);       // symbols 2..509: zero
  w.Put(kLongZeroRunBits, kLitLenSymbols - 2 - kLongZeroRunBase);
  lenCode.Write(w, 1 + kLengthSymbolOffset);  // a 511th length, 1
  w.Put(4, 0), w.Put(4, 0);                  // distance classes: single symbol 0
  w.Put(1, 0);                               // the block's one item: literal 0
  ExpectRejected(w.Stored(), 1, "literal/length count 511 after a complete code");
}

// A block whose distance code has only zero lengths keeps the table before it, here the same
// block's code-length table. Its 15-bit code for symbol 14 ends where the distance lookup takes
// 14 for a node, left by the first block's distance tree, so the walk would go on past the 16
// bits a code can have: rejected, not followed.
TEST(ExpandMethod4, RejectsATreeWalkThatOutlastsTheCodeBits) {
  const TCode litLen(EveryItemLitLenLengths());
  TBitWriter w;
  w.Put(16, 1);
  WriteSmallLengths(w, EveryLengthCode(), 5, 0);
  WriteLitLenLengths(w, litLen.lengths(), TCode(EveryLengthCode()));
  WriteSmallLengths(w, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13}, 4);  // nodes 14..18 in a chain
  litLen.Write(w, 'x');
  const Lengths lenCode = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 13, 14, 15, 16, 16, 0, 0};
  w.Put(16, 2);
  WriteSmallLengths(w, lenCode, 5, 0);
  WriteLitLenLengths(w, litLen.lengths(), TCode(lenCode));
  WriteSmallLengths(w, {0}, 4);
  litLen.Write(w, 256);
  w.Put(16, 0xFFFD);  // code-length code 111111111111110 (symbol 14), then a 1 bit
  ExpectRejected(w.Stored(), 4, "walk past the code bits");
}

TEST(ExpandMethod4, RunCodecExpandsMethod4) {
  int32_t checkSum = 0;
  EXPECT_EQ(ExpandWithRunCodec(kMethodBest, kKnownStreams[2].stored, 12, &checkSum), FromText("abcabcabcabc"));
  EXPECT_EQ(checkSum, 4 * ('a' + 'b' + 'c'));
}

}  // namespace
