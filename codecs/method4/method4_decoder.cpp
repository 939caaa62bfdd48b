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
// The same stream family has wider windows (32 KB and 64 KB): they differ only in the window, in
// the number of distance classes (16 and 17) and in the width of the distance-class count field
// (5 bits). The decoder is a template over that shape (TWindowShape), so the default 8 KB run
// keeps its constants and its speed.
//
// Bits come through the shared stored-stream bit reader (codecs/common/stored_bit_reader.h): a
// 64-bit buffer refilled a word at a time from the loaded block; a symbol that consumes bits past
// the end of the stored stream makes the entry be refused at once (ETruncatedData), while a
// cancelled run reads zero bits to its end.
//
// Symbols: a decode cell gives a symbol together with its code length, so a code of up to 12 bits
// (literal/length) or 8 bits (code length, distance class) costs one lookup; longer codes continue
// through a small binary tree, whose walk is bounded by the 16 bits a code can have, so even a
// damaged stream cannot make it loop. A distance class gives its base value and the number of low
// bits that follow from two small tables.
//
// Output: produced bytes are written into one straight buffer behind 8 KB of history, so that a
// match never wraps; when the buffer is full its bytes are handed on in one piece and the last
// 8 KB move to its front. A match whose distance is at least eight bytes is copied in 8-byte
// pieces, at least two, that may write up to fifteen bytes past its end, into room the buffer
// keeps for that.
//
// Fast and careful paths: the fast loop decodes a whole symbol (at most 44 bits) after a single
// refill, with no bound checks but one per symbol on the output room, the block's symbol count and
// the bytes left in the loaded block. Everything near an end (the end of the input, of a loaded
// block, of the output buffer or of the entry's size) goes through the careful step, one symbol at
// a time with every check; block headers are read there too.
#include "codecs/method4/method4_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "codecs/common/codec_errors.h"
#include "codecs/common/match_copy.h"
#include "codecs/common/stored_bit_reader.h"
#include "codecs/common/window_fill.h"
#include "codecs/method4/method4_constants.h"
#include "codecs/method4/method4_huffman_tables.h"

namespace codecs {

namespace method4 {

namespace {

constexpr int32_t kOutputSpan = 1 << 16;      // bytes produced between two hand-overs

// A window shape: the window size, the distance classes and the width of their count field.
template <int Size, int Classes, int ClassCountBits>
struct TWindowShape {
  static constexpr int kWindowSize = Size;                    // match distances are 1..kWindowSize
  static constexpr int kDistClasses = Classes;                // distance classes 0..Classes-1
  static constexpr int kDistCountBits = ClassCountBits;       // bits of the distance-class count
  // The output buffer: the window of history, the span being produced, and room behind it for
  // one more match and the spare bytes of a piece-wise copy.
  static constexpr int32_t kOutputBufferSize = Size + kOutputSpan + kMaxMatch + codecs::kCopyOverrun;
  // Bits one symbol may take at most: a literal/length code, a distance-class code and the
  // largest class's low bits.
  static constexpr int kMaxSymbolBits = kMaxCodeLength + kMaxCodeLength + (Classes - 2);
  // The fast loop looks a symbol's cell up before its refill when a symbol leaves at least the
  // table's index bits behind it in a refilled buffer; wider shapes refill first.
  static constexpr bool kLookUpBeforeRefill = codecs::kRefillLowWater - kMaxSymbolBits >= kLitLenTableBits;
  static_assert(codecs::kRefillLowWater >= kMaxSymbolBits);
};
using TShape8K = TWindowShape<kDictionarySize, kDistClassSymbols, kDistClassCountBits>;
using TShape32K = TWindowShape<32768, 16, 5>;
using TShape64K = TWindowShape<65536, 17, 5>;
constexpr int kMaxDistClasses = 17;  // the most classes of any shape

// Small-code lengths read: the largest count field (31) plus a zero run of up to 3.
constexpr int kSmallLengthsRoom = (1 << kLenCodeCountBits) - 1 + kMaxZeroRunField;
static_assert(kSmallLengthsRoom >= kLenCodeSymbols && kSmallLengthsRoom >= kMaxDistClasses);

// Bits one code-length field may take: 111, up to kMaxCodeLength - kLengthFieldBits more one bits
// (a longer run is cut there) and the bit that closes it.
constexpr int kMaxLengthFieldBits = kMaxCodeLength + 1;
// Bits a run may have taken beyond the last one it used: the look-ahead of a 16-bit reader.
constexpr int kLookAheadBits = 16;
static_assert(TShape8K::kLookUpBeforeRefill);

// Distance value base and low-bit count of every distance class: 0 and 1 stand alone; class d
// of 2 and more is 2^(d-1) plus d - 1 low bits.
constexpr auto MakeClassBases() {
  std::array<uint16_t, kMaxDistClasses> base{};
  for (int d = 0; d < kMaxDistClasses; ++d) base[d] = static_cast<uint16_t>(d < 2 ? d : 1 << (d - 1));
  return base;
}
constexpr auto MakeClassLowBits() {
  std::array<uint8_t, kMaxDistClasses> bits{};
  for (int d = 2; d < kMaxDistClasses; ++d) bits[d] = static_cast<uint8_t>(d - 1);
  return bits;
}
constexpr std::array<uint16_t, kMaxDistClasses> kClassBase = MakeClassBases();
constexpr std::array<uint8_t, kMaxDistClasses> kClassLowBits = MakeClassLowBits();

// Everything a run needs besides the bit reader; allocated once per run.
template <class Shape>
struct TDecoderTables {
  TDecodeCell litLenTable[1 << kLitLenTableBits];  // next 12 bits -> literal/length cell
  TDecodeCell smallTable[1 << kSmallTableBits];    // next 8 bits -> code-length or distance-class cell
  uint8_t litLenLengths[kLitLenSymbols];           // code length of every literal/length symbol
  uint8_t smallLengths[kSmallLengthsRoom];         // code lengths of the current small code
  THuffmanTree tree;                              // overflow trees of all three tables
  uint8_t output[Shape::kOutputBufferSize];        // history window, then the bytes being produced
};

[[noreturn]] void RejectStream() { throw ELZHBadDecodeTable(); }

using codecs::TStoredBits;

template <class Shape>
class TMethod4Decoder {
 public:
  explicit TMethod4Decoder(TCoderStream& io) : io_(io), source_(io), t_(std::make_unique<TDecoderTables<Shape>>()) {
    std::memset(t_->output, codecs::kWindowFillByte, kWindowSize);
  }

  void Expand(int32_t expandedSize);

 private:
  // --- Symbols ---
  uint32_t DecodeLitLen(TStoredBits& in) const;
  uint32_t DecodeSmall(TStoredBits& in, uint32_t n) const;
  uint32_t DecodeDistance(TStoredBits& in) const;

  // --- Block headers ---
  uint32_t ReadBlockHeader(TStoredBits& in);
  void ReadSmallLengths(TStoredBits& in, int m, int countBits, int zeroRunPosition);
  void ReadLitLenLengths(TStoredBits& in);

  // --- Output ---
  uint8_t* HandOver(uint8_t* out);        // hands the produced bytes on; returns the new write position
  void Deliver(const uint8_t* to);        // hands the bytes from delivered_ up to to on

  TCoderStream& io_;                      // stored bytes in, produced bytes out
  codecs::TStoredBitSource source_;       // refills the bit buffer from io_
  static constexpr int kWindowSize = Shape::kWindowSize;
  static constexpr int kDistClasses = Shape::kDistClasses;

  std::unique_ptr<TDecoderTables<Shape>> t_;  // tables and output buffer of the run
  const uint8_t* delivered_ = nullptr;    // output bytes before this are handed on
};

// Follows an overflow tree from node c with the code bits in peek (16 bits), starting at
// firstBit, until a symbol below n. A damaged table whose tree outlasts the code's bits gives n.
uint32_t WalkTree(const THuffmanTree& tree, uint32_t c, uint32_t n, uint32_t peek, uint32_t firstBit) {
  for (uint32_t bit = firstBit; c >= n; bit >>= 1) {
    if (bit == 0) return n;
    c = (peek & bit) ? tree.right[c] : tree.left[c];
  }
  return c;
}

// A symbol below n from its cell in a table with tableBits index bits and the lengths of its
// code; n when the table leads nowhere. The buffer must hold 16 bits (zero bits count).
[[gnu::always_inline]] inline uint32_t DecodeFromCell(TStoredBits& in, TDecodeCell cell, int tableBits,
                                                      const uint8_t* lengths, const THuffmanTree& tree, uint32_t n) {
  uint32_t c = cell & kCellSymbolMask;
  if (c < n) [[likely]] {
    in.Drop(static_cast<int>(cell >> kCellLengthShift));
    return c;
  }
  c = WalkTree(tree, c, n, in.Peek(kMaxCodeLength), 1u << (kMaxCodeLength - 1 - tableBits));
  if (c < n) in.Drop(lengths[c]);
  return c;
}

[[gnu::always_inline]] inline uint32_t DecodeWith(TStoredBits& in, const TDecodeCell* table, int tableBits,
                                                  const uint8_t* lengths, const THuffmanTree& tree, uint32_t n) {
  return DecodeFromCell(in, table[in.Peek(tableBits)], tableBits, lengths, tree, n);
}

template <class Shape>
uint32_t TMethod4Decoder<Shape>::DecodeLitLen(TStoredBits& in) const {
  return DecodeWith(in, t_->litLenTable, kLitLenTableBits, t_->litLenLengths, t_->tree, kLitLenSymbols);
}

template <class Shape>
uint32_t TMethod4Decoder<Shape>::DecodeSmall(TStoredBits& in, uint32_t n) const {
  return DecodeWith(in, t_->smallTable, kSmallTableBits, t_->smallLengths, t_->tree, n);
}

// The distance value 0..kWindowSize-1, or kWindowSize when the table leads nowhere.
template <class Shape>
[[gnu::always_inline]] inline uint32_t TMethod4Decoder<Shape>::DecodeDistance(TStoredBits& in) const {
  const uint32_t d = DecodeWith(in, t_->smallTable, kSmallTableBits, t_->smallLengths, t_->tree, kDistClasses);
  if (d == static_cast<uint32_t>(kDistClasses)) [[unlikely]]
    return kWindowSize;
  const int low = kClassLowBits[d];
  const uint32_t value = kClassBase[d] + in.Peek(low);
  in.Drop(low);
  return value;
}

template <class Shape>
void TMethod4Decoder<Shape>::Expand(int32_t expandedSize) {
  TDecoderTables<Shape>& t = *t_;
  uint8_t* const outBegin = t.output + kWindowSize;
  uint8_t* const outSpanEnd = outBegin + kOutputSpan;
  uint8_t* out = outBegin;
  delivered_ = outBegin;
  int64_t entryEnd = expandedSize;  // where the entry's last byte ends, counted from outBegin
  TStoredBits in = source_.Start();
  uint32_t blockSymbolsLeft = 0;    // symbols still to decode in this block; 0: a header comes next

  while (out - outBegin < entryEnd) {
    if (out >= outSpanEnd) {
      entryEnd -= out - outBegin;
      out = HandOver(out);
    }
    if (blockSymbolsLeft == 0) {
      // Everything produced so far is handed on before a header is read, so a damaged one leaves
      // the output as complete as it can be.
      Deliver(out);
      blockSymbolsLeft = ReadBlockHeader(in);
      if (blockSymbolsLeft == 0) blockSymbolsLeft = 1u << kBlockCountBits;  // a count of 0 means 65536
    }

    // The fast loop: while every match fits both the output room and the entry's size, the
    // block has symbols left and the loaded block holds a word for the refill.
    const int64_t room = std::min<int64_t>(outSpanEnd - out, entryEnd - (out - outBegin) - kMaxMatch);
    if (room > 0 && in.CanRefillFromWord()) {
      const uint8_t* const fastEnd = out + room;
      TStoredBits bits = in;
      bits.RefillFromWord();  // the 12 bits the first lookup needs
      const TDecodeCell* const litLen = t.litLenTable;
      uint32_t symbolsLeft = blockSymbolsLeft;
      while (bits.CanRefillFromWord()) {
        // The symbol's cell is looked up before the refill, which only adds bits behind the 12
        // it needs (a symbol leaves at least 56 - 44 of them), so the two overlap.
        if constexpr (!Shape::kLookUpBeforeRefill) bits.RefillFromWord();
        const TDecodeCell cell = litLen[bits.Peek(kLitLenTableBits)];
        if constexpr (Shape::kLookUpBeforeRefill) bits.RefillFromWord();
        --symbolsLeft;
        const uint32_t c = DecodeFromCell(bits, cell, kLitLenTableBits, t.litLenLengths, t.tree, kLitLenSymbols);
        if (c < kLiteralSymbols) {
          *out++ = static_cast<uint8_t>(c);
        } else {
          const uint32_t distance = DecodeDistance(bits);
          if (c == kLitLenSymbols || distance == static_cast<uint32_t>(kWindowSize)) [[unlikely]] {
            Deliver(out);
            RejectStream();
          }
          out = codecs::CopyMatch(out, distance, c - kMatchSymbolOffset);
        }
        if (out >= fastEnd || symbolsLeft == 0) break;
      }
      blockSymbolsLeft = symbolsLeft;
      in = bits;
      continue;
    }

    // The careful step: one symbol with every check.
    source_.Refill(in);
    --blockSymbolsLeft;
    const uint32_t c = DecodeLitLen(in);
    const uint32_t distance = c < kLiteralSymbols ? 0 : DecodeDistance(in);
    if (in.RanOut()) {
      Deliver(out);
      throw ETruncatedData();
    }
    if (c < kLiteralSymbols) {
      *out++ = static_cast<uint8_t>(c);
      continue;
    }
    if (c == kLitLenSymbols || distance == static_cast<uint32_t>(kWindowSize)) {
      Deliver(out);
      RejectStream();
    }
    // A damaged stream may announce a match that runs past the end; only the bytes the entry
    // has are produced.
    const int64_t length = std::min<int64_t>(c - kMatchSymbolOffset, entryEnd - (out - outBegin));
    const uint8_t* from = out - distance - 1;
    for (int64_t k = 0; k < length; ++k) out[k] = from[k];
    out += length;
  }
  source_.Finish(in, kLookAheadBits);
  Deliver(out);
}

// Hands the produced bytes on and moves the last kWindowSize of them, the window the next
// matches copy from, to the front of the buffer.
template <class Shape>
uint8_t* TMethod4Decoder<Shape>::HandOver(uint8_t* out) {
  Deliver(out);
  std::memmove(t_->output, out - kWindowSize, kWindowSize);
  delivered_ = t_->output + kWindowSize;
  return t_->output + kWindowSize;
}

template <class Shape>
void TMethod4Decoder<Shape>::Deliver(const uint8_t* to) {
  io_.PutBytes(delivered_, static_cast<int32_t>(to - delivered_));
  delivered_ = to;
}

// Reads the three codes of a block; returns its symbol count field. A header that reaches past
// the end of the stored stream is refused as such, even where its zero bits also make a bad code.
template <class Shape>
uint32_t TMethod4Decoder<Shape>::ReadBlockHeader(TStoredBits& in) {
  uint32_t count = 0;
  try {
    count = source_.ReadBits(in, kBlockCountBits);
    ReadSmallLengths(in, kLenCodeSymbols, kLenCodeCountBits, kZeroRunFieldPosition);
    ReadLitLenLengths(in);
    ReadSmallLengths(in, kDistClasses, Shape::kDistCountBits, kNoZeroRunField);
  } catch (const ELZHBadDecodeTable&) {
    if (in.RanOut()) throw ETruncatedData();
    throw;
  }
  if (in.RanOut()) throw ETruncatedData();
  return count;
}

// A small code: a count and that many lengths (the code-length code with a zero-run field after
// its third length), or a count of 0 and the one symbol every lookup yields without a bit.
template <class Shape>
void TMethod4Decoder<Shape>::ReadSmallLengths(TStoredBits& in, int m, int countBits, int zeroRunPosition) {
  uint8_t* lengths = t_->smallLengths;
  const int n = static_cast<int>(source_.ReadBits(in, countBits));
  if (n == 0) {
    const uint32_t v = source_.ReadBits(in, countBits);
    if (v >= static_cast<uint32_t>(m)) RejectStream();
    std::fill(lengths, lengths + m, 0);
    std::fill(std::begin(t_->smallTable), std::end(t_->smallTable), MakeDecodeCell(static_cast<int>(v), 0));
    return;
  }
  int count = 0;
  while (count < n) {
    if (in.count < kMaxLengthFieldBits) source_.Refill(in);
    uint32_t v = in.Peek(kLengthFieldBits);
    if (v == kLengthFieldEscape) {
      // 111, then one more for each further 1 bit, up to the first 0 bit (at most 13 bits looked at).
      const uint32_t rest = in.Peek(kMaxCodeLength) << (32 - kMaxCodeLength + kLengthFieldBits);
      v += static_cast<uint32_t>(std::min(std::countl_one(rest), kMaxCodeLength - kLengthFieldBits));
      in.Drop(static_cast<int>(v) - kLengthFieldBits);
    } else {
      in.Drop(kLengthFieldBits);
    }
    lengths[count++] = static_cast<uint8_t>(v);
    if (count == zeroRunPosition) {
      for (uint32_t z = source_.ReadBits(in, kZeroRunFieldBits); z > 0; --z) lengths[count++] = 0;
    }
  }
  if (count < m) std::fill(lengths + count, lengths + m, 0);
  BuildDecodeTable(m, lengths, kSmallTableBits, t_->smallTable, t_->tree);
}

// The literal/length code: a count and that many lengths sent with the code-length code, where
// its symbols 0, 1 and 2 stand for runs of zero lengths; or a count of 0 and one single symbol.
template <class Shape>
void TMethod4Decoder<Shape>::ReadLitLenLengths(TStoredBits& in) {
  uint8_t* lengths = t_->litLenLengths;
  const int n = static_cast<int>(source_.ReadBits(in, kLitLenCountBits));
  if (n == 0) {
    const uint32_t v = source_.ReadBits(in, kLitLenCountBits);
    if (v >= kLitLenSymbols) RejectStream();
    std::fill(lengths, lengths + kLitLenSymbols, 0);
    std::fill(std::begin(t_->litLenTable), std::end(t_->litLenTable), MakeDecodeCell(static_cast<int>(v), 0));
    return;
  }
  if (n > kLitLenSymbols) RejectStream();
  int i = 0;
  while (i < n) {
    if (in.count < kMaxCodeLength + kLongZeroRunBits) source_.Refill(in);
    const uint32_t t = DecodeSmall(in, kLenCodeSymbols);
    if (t == kLenCodeSymbols) RejectStream();
    if (t > kLongZeroRunSymbol) {
      lengths[i++] = static_cast<uint8_t>(t - kLengthSymbolOffset);
      continue;
    }
    const int run = t == kOneZeroSymbol        ? 1
                    : t == kShortZeroRunSymbol ? kShortZeroRunBase + static_cast<int>(source_.ReadBits(in, kShortZeroRunBits))
                                              : kLongZeroRunBase + static_cast<int>(source_.ReadBits(in, kLongZeroRunBits));
    if (run > kLitLenSymbols - i) RejectStream();  // zeros past the last symbol
    std::fill(lengths + i, lengths + i + run, 0);
    i += run;
  }
  std::fill(lengths + i, lengths + kLitLenSymbols, 0);
  BuildDecodeTable(kLitLenSymbols, lengths, kLitLenTableBits, t_->litLenTable, t_->tree);
}

}  // namespace

}  // namespace method4

void ExpandMethod4(TCoderStream& io, int32_t expandedSize) { ExpandMethod4(io, expandedSize, TMethod4Window::w8K); }

void ExpandMethod4(TCoderStream& io, int32_t expandedSize, TMethod4Window window) {
  if (expandedSize <= 0) return;
  switch (window) {
    case TMethod4Window::w8K:
      method4::TMethod4Decoder<method4::TShape8K>(io).Expand(expandedSize);
      break;
    case TMethod4Window::w32K:
      method4::TMethod4Decoder<method4::TShape32K>(io).Expand(expandedSize);
      break;
    case TMethod4Window::w64K:
      method4::TMethod4Decoder<method4::TShape64K>(io).Expand(expandedSize);
      break;
  }
}

}  // namespace codecs
