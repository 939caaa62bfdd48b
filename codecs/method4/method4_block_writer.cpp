// The block writer of the levels other than the default.
//
// A block is sent as: its item count (16 bits); the code-length code, which sends the
// literal/length code lengths (nonzero lengths, and runs of zero lengths as one of three run
// symbols); the literal/length code; the distance-class code; then every item with those codes,
// a match as its length symbol, its distance class and the bits of distance - 1 below the highest
// set one. A code with one single symbol is sent as a count of 0 and that symbol. Sizes are
// priced with the same header code and the counts, so that a priced block and a written one agree
// to the bit.
#include "codecs/method4/method4_block_writer.h"

#include <bit>

namespace codecs {

namespace method4 {

namespace {

constexpr int kPaddingBits = 7;  // pushes out a partly filled last byte

// Counts bits instead of writing them: prices a block header.
struct TBitCounter {
  int64_t bits = 0;  // bits "written" so far
  void Put(int n, uint32_t) { bits += n; }
};

// Lengths up to and including the last nonzero one.
int UsedLengthCount(const uint8_t* lengths, int n) {
  while (n > 0 && lengths[n - 1] == 0) --n;
  return n;
}

// Builds a code over freq[0..n-1] with right-aligned codes; returns BuildHuffmanCode's root.
int BuildCode(int n, uint16_t* freq, uint8_t* lengths, uint16_t* codes, THuffmanTree& tree) {
  const int root = BuildHuffmanCode(n, freq, lengths, codes, tree);
  if (root < n) {
    codes[root] = 0;
    return root;
  }
  for (int s = 0; s < n; ++s)
    if (lengths[s] != 0) codes[s] = static_cast<uint16_t>(codes[s] >> (kMaxCodeLength - lengths[s]));
  return root;
}

// Sends lengths[0..m-1] of a small code with a w-bit count (and a zero-run field after the
// third length when zeroRunPosition is 3).
template <typename Sink>
void PutSmallLengths(Sink& sink, const uint8_t* lengths, int m, int w, int zeroRunPosition) {
  const int n = UsedLengthCount(lengths, m);
  sink.Put(w, static_cast<uint32_t>(n));
  int i = 0;
  while (i < n) {
    const int k = lengths[i++];
    if (k < kLengthFieldEscape) {
      sink.Put(kLengthFieldBits, static_cast<uint32_t>(k));
    } else {
      // 111, then k - 7 more one bits and a zero bit.
      const int width = kLengthFieldBits + (k - kLengthFieldEscape) + 1;
      sink.Put(width, (1u << width) - 2);
    }
    if (i == zeroRunPosition) {
      int zeros = 0;
      while (zeros < kMaxZeroRunField && i + zeros < m && lengths[i + zeros] == 0) ++zeros;
      sink.Put(kZeroRunFieldBits, static_cast<uint32_t>(zeros));
      i += zeros;
    }
  }
}

}  // namespace

void TStreamBitWriter::Finish() {
  Put(kPaddingBits, 0);
  while (count_ >= 8) {
    count_ -= 8;
    bytes_[used_++] = static_cast<uint8_t>(acc_ >> count_);
  }
  count_ = 0;
  Hand();
}

TMethod4BlockWriter::TMethod4BlockWriter(TCoderStream& io, TWindowFormat format)
    : format_(format), bits_(io), codes_(std::make_unique<TBlockCodes>()) {}

void TMethod4BlockWriter::BuildCodes(const TItem* items, int count) {
  TBlockCodes& c = *codes_;
  std::fill(std::begin(c.litLenFreq), std::end(c.litLenFreq), 0);
  std::fill(std::begin(c.distFreq), std::end(c.distFreq), 0);
  for (int i = 0; i < count; ++i) {
    const TItem item = items[i];
    ++c.litLenFreq[ItemSymbol(item)];
    if (ItemSymbol(item) >= kLiteralSymbols) ++c.distFreq[std::bit_width(static_cast<unsigned>(ItemDistanceValue(item)))];
  }
  c.litLenRoot = BuildCode(kLitLenSymbols, c.litLenFreq, c.litLenLengths, c.litLenCodes, tree_);
  c.distRoot = BuildCode(format_.DistClasses(), c.distFreq, c.distLengths, c.distCodes, tree_);
  c.lenCodeRoot = 0;
  if (c.litLenRoot < kLitLenSymbols) return;
  std::fill(std::begin(c.lenCodeFreq), std::end(c.lenCodeFreq), 0);
  ForEachLengthItem(
      c.litLenLengths, UsedLengthCount(c.litLenLengths, kLitLenSymbols),
      [&](int k) { ++c.lenCodeFreq[k + kLengthSymbolOffset]; },
      [&](int run) {
        if (run < kShortZeroRunBase) {
          c.lenCodeFreq[kOneZeroSymbol] += static_cast<uint16_t>(run);
        } else if (run <= kShortZeroRunMax) {
          ++c.lenCodeFreq[kShortZeroRunSymbol];
        } else if (run < kLongZeroRunBase) {
          ++c.lenCodeFreq[kOneZeroSymbol];
          ++c.lenCodeFreq[kShortZeroRunSymbol];
        } else {
          ++c.lenCodeFreq[kLongZeroRunSymbol];
        }
      });
  c.lenCodeRoot = BuildCode(kLenCodeSymbols, c.lenCodeFreq, c.lenCodeLengths, c.lenCodeCodes, tree_);
}

template <typename Sink>
void TMethod4BlockWriter::PutHeader(Sink& sink, int count) {
  const TBlockCodes& c = *codes_;
  sink.Put(kBlockCountBits, static_cast<uint32_t>(count));
  if (c.litLenRoot >= kLitLenSymbols) {
    if (c.lenCodeRoot >= kLenCodeSymbols) {
      PutSmallLengths(sink, c.lenCodeLengths, kLenCodeSymbols, kLenCodeCountBits, kZeroRunFieldPosition);
    } else {
      sink.Put(kLenCodeCountBits, 0);
      sink.Put(kLenCodeCountBits, static_cast<uint32_t>(c.lenCodeRoot));
    }
    const auto code = [&](int t) { sink.Put(c.lenCodeLengths[t], c.lenCodeCodes[t]); };
    const int n = UsedLengthCount(c.litLenLengths, kLitLenSymbols);
    sink.Put(kLitLenCountBits, static_cast<uint32_t>(n));
    ForEachLengthItem(
        c.litLenLengths, n, [&](int k) { code(k + kLengthSymbolOffset); },
        [&](int run) {
          if (run < kShortZeroRunBase) {
            for (int i = 0; i < run; ++i) code(kOneZeroSymbol);
          } else if (run <= kShortZeroRunMax) {
            code(kShortZeroRunSymbol);
            sink.Put(kShortZeroRunBits, static_cast<uint32_t>(run - kShortZeroRunBase));
          } else if (run < kLongZeroRunBase) {
            // 19 zeros: one single zero, then a run of 18.
            code(kOneZeroSymbol);
            code(kShortZeroRunSymbol);
            sink.Put(kShortZeroRunBits, kShortZeroRunMax - kShortZeroRunBase);
          } else {
            code(kLongZeroRunSymbol);
            sink.Put(kLongZeroRunBits, static_cast<uint32_t>(run - kLongZeroRunBase));
          }
        });
  } else {
    sink.Put(kLenCodeCountBits, 0);
    sink.Put(kLenCodeCountBits, 0);
    sink.Put(kLitLenCountBits, 0);
    sink.Put(kLitLenCountBits, static_cast<uint32_t>(c.litLenRoot));
  }
  const int classes = format_.DistClasses();
  if (c.distRoot >= classes) {
    PutSmallLengths(sink, c.distLengths, classes, format_.DistCountBits(), kNoZeroRunField);
  } else {
    sink.Put(format_.DistCountBits(), 0);
    sink.Put(format_.DistCountBits(), static_cast<uint32_t>(c.distRoot));
  }
}

void TMethod4BlockWriter::WriteBlock(const TItem* items, int count) {
  BuildCodes(items, count);
  PutHeader(bits_, count);
  const TBlockCodes& c = *codes_;
  for (int i = 0; i < count; ++i) {
    const TItem item = items[i];
    const int s = ItemSymbol(item);
    if (s < kLiteralSymbols) {
      bits_.Put(c.litLenLengths[s], c.litLenCodes[s]);
      continue;
    }
    const unsigned p = static_cast<unsigned>(ItemDistanceValue(item));
    const int b = std::bit_width(p);
    bits_.Put(c.litLenLengths[s] + c.distLengths[b], uint32_t{c.litLenCodes[s]} << c.distLengths[b] | c.distCodes[b]);
    if (b > 1) bits_.Put(b - 1, p & ((1u << (b - 1)) - 1));
  }
}

int64_t TMethod4BlockWriter::BlockBits(const TItem* items, int count) {
  BuildCodes(items, count);
  TBitCounter counter;
  PutHeader(counter, count);
  const TBlockCodes& c = *codes_;
  int64_t bits = counter.bits;
  for (int s = 0; s < kLitLenSymbols; ++s) bits += int64_t{c.litLenFreq[s]} * c.litLenLengths[s];
  for (int b = 0; b < format_.DistClasses(); ++b) bits += int64_t{c.distFreq[b]} * (c.distLengths[b] + (b > 1 ? b - 1 : 0));
  return bits;
}

}  // namespace method4

}  // namespace codecs
