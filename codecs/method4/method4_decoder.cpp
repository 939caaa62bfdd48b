// The method-4 expander.
//
// The stored stream is a sequence of blocks, not aligned to bytes, read most significant bit
// first. Each block starts with its symbol count (16 bits, 0 meaning 65536) and three Huffman
// codes given by their code lengths: the code-length code, the literal/length code (its lengths
// sent with the code-length code and runs of zeros) and the distance-class code; either of the
// small codes and the literal/length code may instead name one single symbol that every lookup
// yields without reading a bit. Then come the block's symbols: a literal byte, or a match length
// followed by a distance class and the distance's low bits. Matches copy from an 8 KB window of
// earlier output that starts out filled with spaces.
//
// The bit reader keeps exactly 16 to 24 fetched but unused bits and fetches a byte only when
// fewer than 16 would remain, so the decoder never asks for more than two bytes past the last
// bit it uses. Once the input has ended it reads zero bits. Symbols are looked up with one table
// access; codes longer than the table's index width continue through a small binary tree, whose
// walk is bounded by the 16 bits a code can have, so even a damaged stream cannot make it loop.
#include "codecs/method4/method4_decoder.h"

#include <algorithm>
#include <memory>

#include "archive/archive_errors.h"
#include "codecs/method4/huffman_tables.h"
#include "codecs/method4/method4_constants.h"

namespace {

constexpr int BlockCountBits = 16;           // the symbol count that opens a block
constexpr int LenCodeCountBits = 5;          // count field of the code-length code
constexpr int DistCodeCountBits = 4;         // count field of the distance-class code
constexpr int LitLenCountBits = 9;           // count field of the literal/length code
constexpr int LenCodeZeroRunPosition = 3;    // the code-length code's zero-run field follows its third length
constexpr int NoZeroRun = -1;                // the distance-class code has no zero-run field
constexpr int ZeroRunBits = 2;               // width of that zero-run field
constexpr int ShortRunBits = 4;              // code-length symbol 1: 3..18 zero lengths
constexpr int LongRunBits = 9;               // code-length symbol 2: 20..531 zero lengths
constexpr int ShortRunBase = 3;
constexpr int LongRunBase = 20;
constexpr int LengthFieldBits = 3;           // a small-code length: 3 bits, 7 extended by 1 bits
constexpr int LengthFieldEscape = 7;
constexpr int MatchLengthOffset = 253;       // literal/length symbol c >= 256 copies c - 253 bytes
constexpr int LiteralSymbols = 256;
constexpr uint8_t WindowFill = 0x20;         // the window starts out as spaces
constexpr uint32_t WindowMask = DictionarySize - 1;

// Small-code lengths read: the largest count field (31) plus a zero run of up to 3.
constexpr int SmallLengthsRoom = (1 << LenCodeCountBits) - 1 + 3;
static_assert(SmallLengthsRoom >= LenCodeSymbols && SmallLengthsRoom >= DistClassSymbols);

// Everything a run needs besides the bit reader; allocated once per run, zeroed.
struct TDecoderTables {
  uint8_t window[DictionarySize];                // the last 8192 bytes produced
  uint16_t litLenTable[1 << LitLenTableBits];    // next 12 bits -> symbol or overflow-tree node
  uint16_t smallTable[1 << SmallTableBits];      // next 8 bits -> code-length or distance-class symbol, or node
  uint8_t litLenLengths[LitLenSymbols];          // code length of every literal/length symbol
  uint8_t smallLengths[SmallLengthsRoom];        // code lengths of the current small code
  THuffmanTree tree;                             // overflow trees of all three tables
};

[[noreturn]] void RejectStream() { throw ELZHBadDecodeTable(); }

class TMethod4Decoder {
 public:
  explicit TMethod4Decoder(TCoderStream& io) : io_(io), t_(std::make_unique<TDecoderTables>()) {
    std::fill(std::begin(t_->window), std::end(t_->window), WindowFill);
    FillBits(BlockCountBits);
  }

  void Expand(int32_t expandedSize);

 private:
  // The next 16 unread bits, the first of them in bit 15.
  uint32_t PeekBits() const { return (bits_ >> pendingBitCount_) & 0xFFFF; }
  // Drops the n leading unread bits, fetching bytes so that 16 unread bits stay in hand.
  void FillBits(int n) {
    pendingBitCount_ -= n;
    while (pendingBitCount_ < 0) {
      bits_ = (bits_ << 8) | NextByte();
      pendingBitCount_ += 8;
    }
  }
  // The next n bits (0..16) as a number, first bit most significant.
  uint32_t ReadBits(int n) {
    const uint32_t value = PeekBits() >> (16 - n);
    FillBits(n);
    return value;
  }
  uint8_t NextByte() { return io_.EndOfInput() ? 0 : io_.GetByte(); }

  // Follows an overflow tree from node c with the code bits in peek, starting at firstBit,
  // until a symbol below n; a damaged table whose tree outlasts the code's bits is rejected.
  uint32_t WalkTree(uint32_t c, uint32_t n, uint32_t peek, uint32_t firstBit) const {
    for (uint32_t bit = firstBit; c >= n; bit >>= 1) {
      if (bit == 0) RejectStream();
      c = (peek & bit) ? t_->tree.right[c] : t_->tree.left[c];
    }
    return c;
  }

  uint32_t DecodeLitLen() {
    const uint32_t peek = PeekBits();
    uint32_t c = t_->litLenTable[peek >> (16 - LitLenTableBits)];
    if (c >= LitLenSymbols) [[unlikely]]
      c = WalkTree(c, LitLenSymbols, peek, 1u << (15 - LitLenTableBits));
    FillBits(t_->litLenLengths[c]);
    return c;
  }
  // A small-table symbol (code length or distance class) below n.
  uint32_t DecodeSmall(uint32_t n) {
    const uint32_t peek = PeekBits();
    uint32_t c = t_->smallTable[peek >> (16 - SmallTableBits)];
    if (c >= n) [[unlikely]]
      c = WalkTree(c, n, peek, 1u << (15 - SmallTableBits));
    FillBits(t_->smallLengths[c]);
    return c;
  }
  // The distance value 0..8191: class d, then for d >= 2 its d - 1 low bits.
  uint32_t DecodeDistance() {
    const uint32_t d = DecodeSmall(DistClassSymbols);
    if (d <= 1) return d;
    return (1u << (d - 1)) + ReadBits(static_cast<int>(d - 1));
  }

  void ReadBlockHeader();
  void ReadSmallLengths(int m, int countBits, int zeroRunPosition);
  void ReadLitLenLengths();
  void CopyMatch(uint32_t distance, int length);

  TCoderStream& io_;
  std::unique_ptr<TDecoderTables> t_;
  uint32_t bits_ = 0;            // fetched bits, the unread ones at the bottom (16 + pendingBitCount_)
  int pendingBitCount_ = 0;      // unread bits fetched beyond the next 16 (0..7 between reads)
  uint16_t blockSymbolsLeft_ = 0;  // symbols still to decode in this block; 0: a header comes next
  uint32_t r_ = 0;               // window position of the next byte produced
};

void TMethod4Decoder::Expand(int32_t expandedSize) {
  int32_t produced = 0;
  while (produced < expandedSize) {
    if (blockSymbolsLeft_ == 0) ReadBlockHeader();
    --blockSymbolsLeft_;  // a count of 0 read as 65536
    const uint32_t c = DecodeLitLen();
    if (c < LiteralSymbols) {
      t_->window[r_] = static_cast<uint8_t>(c);
      r_ = (r_ + 1) & WindowMask;
      io_.PutByte(static_cast<uint8_t>(c));
      ++produced;
    } else {
      const uint32_t distance = DecodeDistance();
      // A damaged stream may announce a match that runs past the end; only the bytes the
      // entry has are written.
      const int length = std::min(static_cast<int>(c) - MatchLengthOffset, expandedSize - produced);
      CopyMatch(distance, length);
      produced += length;
    }
  }
}

// Copies length bytes from distance + 1 bytes back; each byte is read after the one before it
// was written, so a short distance repeats the last bytes.
void TMethod4Decoder::CopyMatch(uint32_t distance, int length) {
  uint8_t* window = t_->window;
  uint32_t src = (r_ - distance - 1) & WindowMask;
  uint32_t dst = r_;
  if (src + length <= DictionarySize && dst + length <= DictionarySize) {
    const uint8_t* from = window + src;
    uint8_t* to = window + dst;
    for (int k = 0; k < length; ++k) {
      const uint8_t b = from[k];
      to[k] = b;
      io_.PutByte(b);
    }
    r_ = (dst + length) & WindowMask;
    return;
  }
  for (int k = 0; k < length; ++k) {
    const uint8_t b = window[src];
    window[dst] = b;
    io_.PutByte(b);
    src = (src + 1) & WindowMask;
    dst = (dst + 1) & WindowMask;
  }
  r_ = dst;
}

void TMethod4Decoder::ReadBlockHeader() {
  blockSymbolsLeft_ = static_cast<uint16_t>(ReadBits(BlockCountBits));
  ReadSmallLengths(LenCodeSymbols, LenCodeCountBits, LenCodeZeroRunPosition);
  ReadLitLenLengths();
  ReadSmallLengths(DistClassSymbols, DistCodeCountBits, NoZeroRun);
}

// A small code: a count and that many lengths (the code-length code with a zero-run field after
// its third length), or a count of 0 and the one symbol every lookup yields without a bit.
void TMethod4Decoder::ReadSmallLengths(int m, int countBits, int zeroRunPosition) {
  uint8_t* lengths = t_->smallLengths;
  const int n = static_cast<int>(ReadBits(countBits));
  if (n == 0) {
    const uint32_t v = ReadBits(countBits);
    if (v >= static_cast<uint32_t>(m)) RejectStream();
    std::fill(lengths, lengths + m, 0);
    std::fill(std::begin(t_->smallTable), std::end(t_->smallTable), static_cast<uint16_t>(v));
    return;
  }
  int count = 0;
  while (count < n) {
    const uint32_t peek = PeekBits();
    uint32_t v = peek >> (16 - LengthFieldBits);
    if (v == LengthFieldEscape) {
      for (uint32_t bit = 1u << (15 - LengthFieldBits); bit != 0 && (peek & bit) != 0; bit >>= 1) ++v;
      FillBits(static_cast<int>(v) - LengthFieldBits);
    } else {
      FillBits(LengthFieldBits);
    }
    lengths[count++] = static_cast<uint8_t>(v);
    if (count == zeroRunPosition) {
      for (uint32_t z = ReadBits(ZeroRunBits); z > 0; --z) lengths[count++] = 0;
    }
  }
  if (count < m) std::fill(lengths + count, lengths + m, 0);
  BuildDecodeTable(m, lengths, SmallTableBits, t_->smallTable, t_->tree);
}

// The literal/length code: a count and that many lengths sent with the code-length code, where
// symbols 0, 1 and 2 stand for runs of zero lengths; or a count of 0 and one single symbol.
void TMethod4Decoder::ReadLitLenLengths() {
  uint8_t* lengths = t_->litLenLengths;
  const int n = static_cast<int>(ReadBits(LitLenCountBits));
  if (n == 0) {
    const uint32_t v = ReadBits(LitLenCountBits);
    if (v >= LitLenSymbols) RejectStream();
    std::fill(lengths, lengths + LitLenSymbols, 0);
    std::fill(std::begin(t_->litLenTable), std::end(t_->litLenTable), static_cast<uint16_t>(v));
    return;
  }
  if (n > LitLenSymbols) RejectStream();
  int i = 0;
  while (i < n) {
    const uint32_t t = DecodeSmall(LenCodeSymbols);
    if (t > 2) {
      lengths[i++] = static_cast<uint8_t>(t - 2);
      continue;
    }
    const int run = t == 0   ? 1
                    : t == 1 ? ShortRunBase + static_cast<int>(ReadBits(ShortRunBits))
                             : LongRunBase + static_cast<int>(ReadBits(LongRunBits));
    if (run > LitLenSymbols - i) RejectStream();  // zeros past the last symbol
    std::fill(lengths + i, lengths + i + run, 0);
    i += run;
  }
  std::fill(lengths + i, lengths + LitLenSymbols, 0);
  BuildDecodeTable(LitLenSymbols, lengths, LitLenTableBits, t_->litLenTable, t_->tree);
}

}  // namespace

void ExpandMethod4(TCoderStream& io, int32_t expandedSize) {
  if (expandedSize <= 0) return;
  TMethod4Decoder decoder(io);
  decoder.Expand(expandedSize);
}
