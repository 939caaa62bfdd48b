// The method-4 expander.
//
// The stored stream is a sequence of blocks, not aligned to bytes, read most significant bit
// first. Each block starts with its symbol count (16 bits, 0 meaning 65536) and three Huffman
// codes given by their code lengths: the code-length code, the literal/length code (its lengths
// sent with the code-length code and runs of zeros) and the distance-class code; either of the
// small codes and the literal/length code may instead name one single symbol that every lookup
// yields without reading a bit. Then come the block's symbols: a literal byte, or a match length
// followed by a distance class and the distance's low bits. Matches copy from the last 8 KB of
// output, which before the first byte reads as spaces.
//
// The bit reader keeps exactly 16 to 24 fetched but unused bits and fetches a byte only when
// fewer than 16 would remain, so the decoder never asks for more than two bytes past the last
// bit it uses. Once the input has ended it reads zero bits. Symbols are looked up with one table
// access; codes longer than the table's index width continue through a small binary tree, whose
// walk is bounded by the 16 bits a code can have, so even a damaged stream cannot make it loop.
//
// Output goes into a ring of twice the window size and is handed on in runs of a few KB. The
// spare half lets a match be copied in 8-byte pieces that may write a few bytes past its end:
// those places are far older than any distance reaches and are overwritten before they are read.
#include "codecs/method4/method4_decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "codecs/common/codec_errors.h"
#include "codecs/common/window_fill.h"
#include "codecs/method4/method4_constants.h"
#include "codecs/method4/method4_huffman_tables.h"

namespace method4 {

namespace {

constexpr uint32_t RingSize = 2 * DictionarySize;
constexpr uint32_t RingMask = RingSize - 1;
constexpr int CopyPiece = 8;                 // bytes a fast match copy moves at once
// Produced bytes wait in the ring until this many have gathered, so they always lie inside the
// window behind the write position; one symbol writes at most MaxMatch bytes and the spare of a
// copy piece in front of it, which must not reach round to the window.
constexpr int32_t FlushThreshold = 4096;
static_assert(FlushThreshold + MaxMatch <= DictionarySize);
static_assert(DictionarySize + MaxMatch + CopyPiece <= RingSize);

// Small-code lengths read: the largest count field (31) plus a zero run of up to 3.
constexpr int SmallLengthsRoom = (1 << LenCodeCountBits) - 1 + MaxZeroRunField;
static_assert(SmallLengthsRoom >= LenCodeSymbols && SmallLengthsRoom >= DistClassSymbols);

// Everything a run needs besides the bit reader; allocated once per run, zeroed.
struct TDecoderTables {
  uint8_t ring[RingSize];                        // produced bytes: the window and what is not yet handed on
  uint16_t litLenTable[1 << LitLenTableBits];    // next 12 bits -> symbol or overflow-tree node
  uint16_t smallTable[1 << SmallTableBits];      // next 8 bits -> code-length or distance-class symbol, or node
  uint8_t litLenLengths[LitLenSymbols];          // code length of every literal/length symbol
  uint8_t smallLengths[SmallLengthsRoom];        // code lengths of the current small code
  THuffmanTree tree;                             // overflow trees of all three tables
};

[[noreturn]] void RejectStream() { throw ELZHBadDecodeTable(); }

// Reads the stored stream bit by bit, most significant bit of each byte first. It holds 16 to 24
// fetched bits whose first 16 are the next unread ones; once the input has ended it reads zeros.
class TBitReader {
 public:
  explicit TBitReader(TCoderStream& io) : io_(&io) {}

  // The next 16 unread bits, the first of them in bit 15.
  uint32_t Peek() const { return (bits_ >> pendingBitCount_) & 0xFFFF; }
  // Drops the n leading unread bits, fetching bytes so that 16 unread bits stay in hand: the
  // one or two bytes needed are taken straight from the loaded input when it holds two.
  void FillBits(int n) {
    pendingBitCount_ -= n;
    if (pendingBitCount_ >= -16 && io_->InputAvailable() >= 2) [[likely]] {
      const int count = (7 - pendingBitCount_) >> 3;  // 0, 1 or 2 bytes
      const uint8_t* next = io_->InputCursor();
      const uint32_t two = uint32_t{next[0]} << 8 | next[1];
      bits_ = (bits_ << (8 * count)) | (two >> (8 * (2 - count)));
      io_->SkipInput(count);
      pendingBitCount_ += 8 * count;
      return;
    }
    while (pendingBitCount_ < 0) {
      bits_ = (bits_ << 8) | NextByte();
      pendingBitCount_ += 8;
    }
  }
  // The next n bits (0..16) as a number, first bit most significant.
  uint32_t ReadBits(int n) {
    const uint32_t value = Peek() >> (16 - n);
    FillBits(n);
    return value;
  }

 private:
  uint8_t NextByte() { return io_->EndOfInput() ? 0 : io_->GetByte(); }

  TCoderStream* io_;         // the source of stored bytes
  uint32_t bits_ = 0;        // fetched bits, the unread ones at the bottom (16 + pendingBitCount_)
  int pendingBitCount_ = 0;  // unread bits fetched beyond the next 16 (0..7 between reads)
};

// Follows an overflow tree from node c with the code bits in peek, starting at firstBit, until a
// symbol below n. A damaged table whose tree outlasts the code's bits gives n.
uint32_t WalkTree(const THuffmanTree& tree, uint32_t c, uint32_t n, uint32_t peek, uint32_t firstBit) {
  for (uint32_t bit = firstBit; c >= n; bit >>= 1) {
    if (bit == 0) return n;
    c = (peek & bit) ? tree.right[c] : tree.left[c];
  }
  return c;
}

// A literal/length symbol, or LitLenSymbols when the table leads nowhere.
inline uint32_t DecodeLitLen(TBitReader& in, const TDecoderTables& t) {
  const uint32_t peek = in.Peek();
  uint32_t c = t.litLenTable[peek >> (16 - LitLenTableBits)];
  if (c >= LitLenSymbols) [[unlikely]] {
    c = WalkTree(t.tree, c, LitLenSymbols, peek, 1u << (15 - LitLenTableBits));
    if (c == LitLenSymbols) return c;
  }
  in.FillBits(t.litLenLengths[c]);
  return c;
}

// A small-table symbol (code length or distance class) below n, or n when the table leads nowhere.
inline uint32_t DecodeSmall(TBitReader& in, const TDecoderTables& t, uint32_t n) {
  const uint32_t peek = in.Peek();
  uint32_t c = t.smallTable[peek >> (16 - SmallTableBits)];
  if (c >= n) [[unlikely]] {
    c = WalkTree(t.tree, c, n, peek, 1u << (15 - SmallTableBits));
    if (c == n) return c;
  }
  in.FillBits(t.smallLengths[c]);
  return c;
}

// The distance value 0..8191 (class d, then for d >= 2 its d - 1 low bits), or DictionarySize
// when the table leads nowhere.
inline uint32_t DecodeDistance(TBitReader& in, const TDecoderTables& t) {
  const uint32_t d = DecodeSmall(in, t, DistClassSymbols);
  if (d <= 1) return d;
  if (d == DistClassSymbols) [[unlikely]]
    return DictionarySize;
  return (1u << (d - 1)) + in.ReadBits(static_cast<int>(d - 1));
}

class TMethod4Decoder {
 public:
  explicit TMethod4Decoder(TCoderStream& io) : io_(io), t_(std::make_unique<TDecoderTables>()) {
    std::fill(std::begin(t_->ring), std::end(t_->ring), codecs::WindowFillByte);
  }

  void Expand(int32_t expandedSize);

 private:
  void Deliver(int32_t from, int32_t to);
  uint16_t ReadBlockHeader(TBitReader& in);
  void ReadSmallLengths(TBitReader& in, int m, int countBits, int zeroRunPosition);
  void ReadLitLenLengths(TBitReader& in);

  TCoderStream& io_;                   // stored bytes in, produced bytes out
  std::unique_ptr<TDecoderTables> t_;  // tables and window of the run
};

// The loop keeps its reader, ring position and counts in locals that nothing else can reach, so
// that the byte stores into the ring do not force them out of registers.
void TMethod4Decoder::Expand(int32_t expandedSize) {
  TDecoderTables& t = *t_;
  uint8_t* const ring = t.ring;
  TBitReader in(io_);
  in.FillBits(16);
  uint32_t r = 0;                 // ring position of the next byte produced
  uint32_t blockSymbolsLeft = 0;  // symbols still to decode in this block; 0: a header comes next
  int32_t produced = 0;           // bytes produced so far
  int32_t delivered = 0;          // bytes of them handed to the output
  while (produced < expandedSize) {
    if (produced - delivered >= FlushThreshold || blockSymbolsLeft == 0) [[unlikely]] {
      // Everything produced so far is handed on before a header is read, so a damaged one
      // leaves the output as complete as it can be.
      Deliver(delivered, produced);
      delivered = produced;
      if (blockSymbolsLeft == 0) {
        TBitReader header = in;
        blockSymbolsLeft = ReadBlockHeader(header);
        in = header;
        if (blockSymbolsLeft == 0) blockSymbolsLeft = 1u << BlockCountBits;  // a count of 0 means 65536
      }
    }
    --blockSymbolsLeft;
    const uint32_t c = DecodeLitLen(in, t);
    if (c < LiteralSymbols) {
      ring[r] = static_cast<uint8_t>(c);
      r = (r + 1) & RingMask;
      ++produced;
      continue;
    }
    const uint32_t distance = DecodeDistance(in, t);
    if (c == LitLenSymbols || distance == DictionarySize) [[unlikely]] {
      Deliver(delivered, produced);
      RejectStream();
    }
    // A damaged stream may announce a match that runs past the end; only the bytes the entry
    // has are produced.
    const int length = std::min(static_cast<int>(c) - MatchSymbolOffset, expandedSize - produced);
    produced += length;
    // Each byte copies the one distance + 1 places before it, which this match may have written
    // itself, so a distance shorter than the length repeats the last bytes; pieces of 8 keep
    // that true when the distance is 7 or more.
    uint32_t src = (r - distance - 1) & RingMask;
    if (distance >= CopyPiece - 1 && src + length + CopyPiece <= RingSize && r + length + CopyPiece <= RingSize) {
      const uint8_t* from = ring + src;
      uint8_t* to = ring + r;
      for (int k = 0; k < length; k += CopyPiece) std::memcpy(to + k, from + k, CopyPiece);
      r += length;
    } else {
      for (int k = 0; k < length; ++k) {
        ring[r] = ring[src];
        src = (src + 1) & RingMask;
        r = (r + 1) & RingMask;
      }
    }
  }
  Deliver(delivered, produced);
}

// Hands the bytes produced from count from up to count to on to the output.
void TMethod4Decoder::Deliver(int32_t from, int32_t to) {
  const uint8_t* ring = t_->ring;
  while (from < to) {
    const uint32_t start = static_cast<uint32_t>(from) & RingMask;
    const uint32_t end = std::min<uint32_t>(RingSize, start + static_cast<uint32_t>(to - from));
    io_.PutBytes(ring + start, static_cast<int32_t>(end - start));
    from += static_cast<int32_t>(end - start);
  }
}

// Reads the three codes of a block; returns its symbol count field.
uint16_t TMethod4Decoder::ReadBlockHeader(TBitReader& in) {
  const uint16_t count = static_cast<uint16_t>(in.ReadBits(BlockCountBits));
  ReadSmallLengths(in, LenCodeSymbols, LenCodeCountBits, ZeroRunFieldPosition);
  ReadLitLenLengths(in);
  ReadSmallLengths(in, DistClassSymbols, DistClassCountBits, NoZeroRunField);
  return count;
}

// A small code: a count and that many lengths (the code-length code with a zero-run field after
// its third length), or a count of 0 and the one symbol every lookup yields without a bit.
void TMethod4Decoder::ReadSmallLengths(TBitReader& in, int m, int countBits, int zeroRunPosition) {
  uint8_t* lengths = t_->smallLengths;
  const int n = static_cast<int>(in.ReadBits(countBits));
  if (n == 0) {
    const uint32_t v = in.ReadBits(countBits);
    if (v >= static_cast<uint32_t>(m)) RejectStream();
    std::fill(lengths, lengths + m, 0);
    std::fill(std::begin(t_->smallTable), std::end(t_->smallTable), static_cast<uint16_t>(v));
    return;
  }
  int count = 0;
  while (count < n) {
    const uint32_t peek = in.Peek();
    uint32_t v = peek >> (16 - LengthFieldBits);
    if (v == LengthFieldEscape) {
      for (uint32_t bit = 1u << (15 - LengthFieldBits); bit != 0 && (peek & bit) != 0; bit >>= 1) ++v;
      in.FillBits(static_cast<int>(v) - LengthFieldBits);
    } else {
      in.FillBits(LengthFieldBits);
    }
    lengths[count++] = static_cast<uint8_t>(v);
    if (count == zeroRunPosition) {
      for (uint32_t z = in.ReadBits(ZeroRunFieldBits); z > 0; --z) lengths[count++] = 0;
    }
  }
  if (count < m) std::fill(lengths + count, lengths + m, 0);
  BuildDecodeTable(m, lengths, SmallTableBits, t_->smallTable, t_->tree);
}

// The literal/length code: a count and that many lengths sent with the code-length code, where
// its symbols 0, 1 and 2 stand for runs of zero lengths; or a count of 0 and one single symbol.
void TMethod4Decoder::ReadLitLenLengths(TBitReader& in) {
  uint8_t* lengths = t_->litLenLengths;
  const int n = static_cast<int>(in.ReadBits(LitLenCountBits));
  if (n == 0) {
    const uint32_t v = in.ReadBits(LitLenCountBits);
    if (v >= LitLenSymbols) RejectStream();
    std::fill(lengths, lengths + LitLenSymbols, 0);
    std::fill(std::begin(t_->litLenTable), std::end(t_->litLenTable), static_cast<uint16_t>(v));
    return;
  }
  if (n > LitLenSymbols) RejectStream();
  int i = 0;
  while (i < n) {
    const uint32_t t = DecodeSmall(in, *t_, LenCodeSymbols);
    if (t == LenCodeSymbols) RejectStream();
    if (t > LongZeroRunSymbol) {
      lengths[i++] = static_cast<uint8_t>(t - LengthSymbolOffset);
      continue;
    }
    const int run = t == OneZeroSymbol        ? 1
                    : t == ShortZeroRunSymbol ? ShortZeroRunBase + static_cast<int>(in.ReadBits(ShortZeroRunBits))
                                              : LongZeroRunBase + static_cast<int>(in.ReadBits(LongZeroRunBits));
    if (run > LitLenSymbols - i) RejectStream();  // zeros past the last symbol
    std::fill(lengths + i, lengths + i + run, 0);
    i += run;
  }
  std::fill(lengths + i, lengths + LitLenSymbols, 0);
  BuildDecodeTable(LitLenSymbols, lengths, LitLenTableBits, t_->litLenTable, t_->tree);
}

}  // namespace

}  // namespace method4

void ExpandMethod4(TCoderStream& io, int32_t expandedSize) {
  if (expandedSize <= 0) return;
  method4::TMethod4Decoder decoder(io);
  decoder.Expand(expandedSize);
}
