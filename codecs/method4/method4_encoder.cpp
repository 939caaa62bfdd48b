// The method-4 compressor.
//
// The match finder gives, for every input position, the longest earlier match. A one-step lazy
// rule chooses between a literal and a match: the match found at a position is sent only when
// the next position offers no longer one; otherwise the position goes out as a literal and the
// next position gets its chance. The decisions of a block are collected in a buffer, in groups of
// one flag byte and up to eight items (a literal byte, or a match as length - 3 and the distance
// minus one in two bytes), while the symbol frequencies are counted. When a new group would start
// near the end of the buffer, the block is written: the item count, the Huffman code lengths of
// the code-length, literal/length and distance-class alphabets (a one-symbol alphabet is sent as
// that symbol alone), and then the items with those codes. Bits are written most significant
// first; the last byte is padded with zero bits.
#include "codecs/method4/method4_encoder.h"

#include <bit>
#include <memory>

#include "codecs/method4/method4_constants.h"
#include "codecs/method4/method4_huffman_tables.h"
#include "codecs/method4/method4_match_finder_steps.h"

namespace codecs {

namespace method4 {

namespace {

constexpr int kBlockBufferSize = 16384;
// A group takes at most 25 bytes: a block is closed when a group would start at or after this.
constexpr int kBlockCloseLimit = kBlockBufferSize - 24;
constexpr int kGroupItems = 8;             // items per flag byte
constexpr unsigned kFirstItemFlag = 0x80;  // flag bit of a group's first item
constexpr int kPaddingBits = 7;            // pushes out a partly filled last byte

// Number of bits of p: 0 for 0, else the index of the highest set bit plus 1.
inline int BitLength(unsigned p) { return std::bit_width(p); }

// Lengths up to and including the last nonzero one.
int UsedLengthCount(const uint8_t* lengths, int n) {
  while (n > 0 && lengths[n - 1] == 0) --n;
  return n;
}

// The encoder's whole state for one run, allocated once as a whole.
class TMethod4Encoder {
 public:
  explicit TMethod4Encoder(TCoderStream& io) : io_(io), finder_(io) {}

  // Codes the whole input.
  void Run();

 private:
  // Appends literal/length symbol c (with distance value p for a match) to the block buffer.
  void EmitSymbol(int c, int p);
  // Writes the buffered block: item count, the three codes, the items; clears the counts.
  void FlushBlock();
  // Counts the code-length symbols that will send the literal/length code lengths.
  void CountLenCodeFreq();
  // Sends SmallLengths_[0..m-1] with a w-bit count (and a zero run after the third length).
  void WriteSmallLengths(int m, int w, int zeroRunPosition);
  // Sends the literal/length code lengths with the code-length code.
  void WriteLitLenLengths();
  void EncodeLitLen(int s) { WriteCodeBits(LitLenLengths_[s], LitLenCodes_[s]); }
  // The distance class of p with its code, then the bits of p below its highest set bit.
  void EncodeDistance(int p);
  // Writes the leftmost n (0..16) bits of the 16-bit x; the bits of x below them are zero.
  void WriteCodeBits(int n, unsigned x);
  // Writes the rightmost n (1..16) bits of x.
  void WriteBits(int n, unsigned x) { WriteCodeBits(n, (x << (16 - n)) & 0xFFFF); }
  void WriteSmallCode(int t) { WriteCodeBits(SmallLengths_[t], SmallCodes_[t]); }

  TCoderStream& io_;      // input bytes in, stream bytes out
  TMatchFinder finder_;   // the text buffer and its match tree

  uint8_t BlockBuffer_[kBlockBufferSize] = {};  // the items of the current block, in groups
  int cursor_ = 0;                             // next free position in BlockBuffer_
  int flagPos_ = 0;                            // position of the current group's flag byte
  unsigned flagMask_ = 0;                      // flag bit of the last item; 0 starts a group

  uint16_t LitLenFreq_[2 * kLitLenSymbols - 1] = {};        // symbol counts, then tree weights
  uint16_t DistClassFreq_[2 * kDistClassSymbols - 1] = {};  // distance-class counts, then weights
  uint16_t LenCodeFreq_[2 * kLenCodeSymbols - 1] = {};      // code-length symbol counts, weights
  uint8_t LitLenLengths_[kLitLenSymbols] = {};              // literal/length code lengths
  uint16_t LitLenCodes_[kLitLenSymbols] = {};               // literal/length codes, left-aligned
  uint8_t SmallLengths_[kLenCodeSymbols] = {};  // code-length code lengths, then distance classes'
  uint16_t SmallCodes_[kLenCodeSymbols] = {};   // their codes, left-aligned
  THuffmanTree tree_ = {};                     // links of the Huffman trees being built

  uint32_t bitBuffer_ = 0;  // bits not yet written, the first at bit 31
  int bitCount_ = 0;        // how many bits bitBuffer_ holds (0..7 between calls)
};

inline void TMethod4Encoder::WriteCodeBits(int n, unsigned x) {
  bitBuffer_ |= static_cast<uint32_t>(x) << (16 - bitCount_);
  bitCount_ += n;
  while (bitCount_ >= 8) {
    io_.PutByte(static_cast<uint8_t>(bitBuffer_ >> 24));
    bitBuffer_ <<= 8;
    bitCount_ -= 8;
  }
}

void TMethod4Encoder::EncodeDistance(int p) {
  const int b = BitLength(static_cast<unsigned>(p));
  WriteSmallCode(b);
  if (b > 1) WriteBits(b - 1, static_cast<unsigned>(p));
}

inline void TMethod4Encoder::EmitSymbol(int c, int p) {
  flagMask_ >>= 1;
  if (flagMask_ == 0) {
    flagMask_ = kFirstItemFlag;
    if (cursor_ >= kBlockCloseLimit) {
      FlushBlock();
      cursor_ = 0;
    }
    flagPos_ = cursor_;
    BlockBuffer_[cursor_++] = 0;
  }
  BlockBuffer_[cursor_++] = static_cast<uint8_t>(c);
  ++LitLenFreq_[c];
  if (c >= kLiteralSymbols) {
    BlockBuffer_[flagPos_] |= static_cast<uint8_t>(flagMask_);
    BlockBuffer_[cursor_++] = static_cast<uint8_t>(p >> 8);
    BlockBuffer_[cursor_++] = static_cast<uint8_t>(p);
    ++DistClassFreq_[BitLength(static_cast<unsigned>(p))];
  }
}

void TMethod4Encoder::CountLenCodeFreq() {
  for (int t = 0; t < kLenCodeSymbols; ++t) LenCodeFreq_[t] = 0;
  ForEachLengthItem(
      LitLenLengths_, UsedLengthCount(LitLenLengths_, kLitLenSymbols),
      [&](int k) { ++LenCodeFreq_[k + kLengthSymbolOffset]; },
      [&](int run) {
        if (run < kShortZeroRunBase) {
          LenCodeFreq_[kOneZeroSymbol] += static_cast<uint16_t>(run);
        } else if (run <= kShortZeroRunMax) {
          ++LenCodeFreq_[kShortZeroRunSymbol];
        } else if (run < kLongZeroRunBase) {
          ++LenCodeFreq_[kOneZeroSymbol];
          ++LenCodeFreq_[kShortZeroRunSymbol];
        } else {
          ++LenCodeFreq_[kLongZeroRunSymbol];
        }
      });
}

void TMethod4Encoder::WriteLitLenLengths() {
  const int n = UsedLengthCount(LitLenLengths_, kLitLenSymbols);
  WriteBits(kLitLenCountBits, static_cast<unsigned>(n));
  ForEachLengthItem(
      LitLenLengths_, n, [&](int k) { WriteSmallCode(k + kLengthSymbolOffset); },
      [&](int run) {
        if (run < kShortZeroRunBase) {
          for (int i = 0; i < run; ++i) WriteSmallCode(kOneZeroSymbol);
        } else if (run <= kShortZeroRunMax) {
          WriteSmallCode(kShortZeroRunSymbol);
          WriteBits(kShortZeroRunBits, static_cast<unsigned>(run - kShortZeroRunBase));
        } else if (run < kLongZeroRunBase) {
          // 19 zeros: one single zero, then a run of 18.
          WriteSmallCode(kOneZeroSymbol);
          WriteSmallCode(kShortZeroRunSymbol);
          WriteBits(kShortZeroRunBits, kShortZeroRunMax - kShortZeroRunBase);
        } else {
          WriteSmallCode(kLongZeroRunSymbol);
          WriteBits(kLongZeroRunBits, static_cast<unsigned>(run - kLongZeroRunBase));
        }
      });
}

void TMethod4Encoder::WriteSmallLengths(int m, int w, int zeroRunPosition) {
  const int n = UsedLengthCount(SmallLengths_, m);
  WriteBits(w, static_cast<unsigned>(n));
  int i = 0;
  while (i < n) {
    const int k = SmallLengths_[i++];
    if (k < kLengthFieldEscape) {
      WriteBits(kLengthFieldBits, static_cast<unsigned>(k));
    } else {
      // 111, then k - 7 more one bits and a zero bit.
      const int width = kLengthFieldBits + (k - kLengthFieldEscape) + 1;
      WriteBits(width, (1u << width) - 2);
    }
    if (i == zeroRunPosition) {
      int zeros = 0;
      while (zeros < kMaxZeroRunField && SmallLengths_[i + zeros] == 0) ++zeros;
      WriteBits(kZeroRunFieldBits, static_cast<unsigned>(zeros));
      i += zeros;
    }
  }
}

void TMethod4Encoder::FlushBlock() {
  const int root = BuildHuffmanCode(kLitLenSymbols, LitLenFreq_, LitLenLengths_, LitLenCodes_, tree_);
  const int itemCount = LitLenFreq_[root];
  WriteBits(kBlockCountBits, static_cast<unsigned>(itemCount));
  if (root >= kLitLenSymbols) {
    CountLenCodeFreq();
    const int t = BuildHuffmanCode(kLenCodeSymbols, LenCodeFreq_, SmallLengths_, SmallCodes_, tree_);
    if (t >= kLenCodeSymbols) {
      WriteSmallLengths(kLenCodeSymbols, kLenCodeCountBits, kZeroRunFieldPosition);
    } else {
      WriteBits(kLenCodeCountBits, 0);
      WriteBits(kLenCodeCountBits, static_cast<unsigned>(t));
    }
    WriteLitLenLengths();
  } else {
    WriteBits(kLenCodeCountBits, 0);
    WriteBits(kLenCodeCountBits, 0);
    WriteBits(kLitLenCountBits, 0);
    WriteBits(kLitLenCountBits, static_cast<unsigned>(root));
  }
  const int d = BuildHuffmanCode(kDistClassSymbols, DistClassFreq_, SmallLengths_, SmallCodes_, tree_);
  if (d >= kDistClassSymbols) {
    WriteSmallLengths(kDistClassSymbols, kDistClassCountBits, kNoZeroRunField);
  } else {
    WriteBits(kDistClassCountBits, 0);
    WriteBits(kDistClassCountBits, static_cast<unsigned>(d));
  }

  const uint8_t* item = BlockBuffer_;
  unsigned flags = 0;
  for (int i = 0; i < itemCount; ++i) {
    if (i % kGroupItems == 0) {
      flags = *item++;
    } else {
      flags = (flags << 1) & 0xFF;
    }
    if (flags & kFirstItemFlag) {
      EncodeLitLen(item[0] + kLiteralSymbols);
      EncodeDistance(item[1] << 8 | item[2]);
      item += 3;
    } else {
      EncodeLitLen(*item++);
    }
  }

  for (int c = 0; c < kLitLenSymbols; ++c) LitLenFreq_[c] = 0;
  for (int b = 0; b < kDistClassSymbols; ++b) DistClassFreq_[b] = 0;
}

void TMethod4Encoder::Run() {
  TMatchFinder& f = finder_;
  f.InitDictionary();
  f.FillDictText();
  if (f.BytesLeft == 0) return;
  f.MatchPos = 0;
  f.MatchLen = 0;
  f.InsertPosition();
  while (f.BytesLeft > 0) {
    const int lastLen = f.MatchLen;
    const int lastPos = f.MatchPos;
    f.Advance(1);
    if (f.MatchLen > f.BytesLeft) f.MatchLen = static_cast<uint16_t>(f.BytesLeft);
    if (f.MatchLen > lastLen || lastLen < kMatchThreshold) {
      EmitSymbol(f.DictText[f.CurPos - 1], 0);
    } else {
      EmitSymbol(lastLen + kMatchSymbolOffset, (f.CurPos - lastPos - 2) & (kDictionarySize - 1));
      if (lastLen > 1) f.Advance(lastLen - 1);
      if (f.MatchLen > f.BytesLeft) f.MatchLen = static_cast<uint16_t>(f.BytesLeft);
    }
  }
  FlushBlock();
  WriteBits(kPaddingBits, 0);
}

}  // namespace

}  // namespace method4

void CompressMethod4(TCoderStream& io) {
  const auto encoder = std::make_unique<method4::TMethod4Encoder>(io);
  encoder->Run();
}

}  // namespace codecs
