// Method 2 expander.
//
// Symbols are read by walking the adaptive Huffman tree from its root, one bit per level, two
// levels per lookup (the model keeps each node's grandchildren beside its children); the walk is
// recorded, so that counting the symbol climbs back along it instead of chasing parent links. A
// literal is written and entered into the window; a length symbol is followed by a distance, and
// the match is copied from the window (a match may overlap the bytes it writes). The stream
// carries no end mark: decoding stops once the expected size is reached, and a match that would
// run past it is cut there. A stream whose symbols need bits past the end of the stored data is
// refused (ETruncatedData); a cancelled run reads zero bits to its end instead.
//
// Bits come through the shared stored-stream bit reader: a 64-bit buffer refilled a word at a
// time from the loaded block. The fast loop keeps a copy of it in locals and decodes a whole
// symbol with its distance (at most kMaxSymbolBits) after a single word refill, checking only the
// output room and the loaded block's end once per symbol. Everything near an end (of the input,
// of a loaded block, of the output buffer or of the entry's size) goes through the careful step,
// one symbol at a time with every check.
//
// Produced bytes are written into one straight buffer behind 4 KB of history, so that a match
// never wraps; when the buffer is full its bytes are handed on in one piece and the last 4 KB
// move to its front. In the fast loop a match whose distance is at least eight bytes is copied
// in 8-byte pieces (codecs::CopyMatch), which may write up to fifteen bytes past its end, into
// room the buffer keeps for that.
#include <algorithm>
#include <cstring>
#include <memory>

#include "codecs/common/codec_errors.h"
#include "codecs/common/match_copy.h"
#include "codecs/common/window_fill.h"
#include "codecs/method2/method2.h"
#include "codecs/method2/method2_bit_io.h"
#include "codecs/method2/method2_model.h"
#include "codecs/method2/method2_symbol_io.h"

namespace codecs {

namespace method2 {

namespace {

constexpr int32_t kOutputSpan = 1 << 15;  // bytes produced between two hand-overs
// The window starts as the ring would hold it before the first byte: at distances up to kRingStart
// the spaces of the ring's start, beyond them the ring's not yet written positions, read as zeros
// so that a damaged stream expands the same way every time.
constexpr int32_t kZeroHistory = kRingSize - kRingStart;

// The working memory of one expander run.
struct TDecoderWork {
  TMethod2Model model;                                   // the adaptive code of literals and match lengths
  // History window, then the bytes being produced, then room for one more match and the spare
  // bytes of a piece-wise copy.
  uint8_t output[kRingSize + kOutputSpan + kLookAheadSize + codecs::kCopyOverrun];
};

void Decode(TCoderStream& io, TDecoderWork& work, int32_t expandedSize) {
  TMethod2Model& model = work.model;
  uint8_t* const outBegin = work.output + kRingSize;
  uint8_t* const outSpanEnd = outBegin + kOutputSpan;
  std::memset(work.output, 0, kZeroHistory);
  std::memset(work.output + kZeroHistory, codecs::kWindowFillByte, kRingSize - kZeroHistory);
  model.InitModel();
  TBitReader bits(io);
  uint8_t* out = outBegin;
  int64_t left = expandedSize;  // bytes still to produce after those in the buffer
  auto handOn = [&] {
    io.PutBytes(outBegin, static_cast<int32_t>(out - outBegin));
    left -= out - outBegin;
  };
  while (left > out - outBegin) {
    if (out >= outSpanEnd) {
      handOn();
      std::memmove(work.output, out - kRingSize, kRingSize);
      out = outBegin;
    }

    // The fast loop: while every match fits both the output room and the entry's size and the
    // loaded block holds a word for the refill.
    const int64_t room = std::min<int64_t>(outSpanEnd - out, left - (out - outBegin) - kLookAheadSize);
    if (room > 0 && bits.Held().CanRefillFromWord()) {
      const uint8_t* const fastEnd = out + room;
      codecs::TStoredBits in = bits.Held();
      do {
        in.RefillFromWord();
        const int sym = DecodeSymbol(in, model);
        if (sym < kLiteralSymbols) {
          *out++ = static_cast<uint8_t>(sym);
          continue;
        }
        const int distance = DecodeDistance(in);
        out = codecs::CopyMatch(out, static_cast<uint32_t>(distance), static_cast<uint32_t>(sym - kMatchSymbolBase));
      } while (out < fastEnd && in.CanRefillFromWord());
      bits.Held() = in;
      continue;
    }

    // The careful step: one symbol with every check.
    const int sym = ReadSymbol(bits, model);
    const int distance = sym < kLiteralSymbols ? 0 : ReadDistance(bits);
    if (bits.RanOut()) {
      handOn();
      throw ETruncatedData();
    }
    if (sym < kLiteralSymbols) {
      *out++ = static_cast<uint8_t>(sym);
      continue;
    }
    const int64_t length = std::min<int64_t>(sym - kMatchSymbolBase, left - (out - outBegin));
    const uint8_t* from = out - distance - 1;
    for (int64_t k = 0; k < length; ++k) out[k] = from[k];
    out += length;
  }
  bits.Finish();
  handOn();
}

}  // namespace

}  // namespace method2

void ExpandMethod2(TCoderStream& io, int32_t expandedSize) {
  if (expandedSize <= 0) return;
  auto work = std::make_unique<method2::TDecoderWork>();
  method2::Decode(io, *work, expandedSize);
}

}  // namespace codecs
