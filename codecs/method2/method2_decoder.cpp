// Method 2 expander.
//
// Symbols are read by walking the adaptive Huffman tree from its root, one bit per level. A
// literal is written and entered into the ring; a length symbol is followed by a distance, and
// the match is copied byte by byte from the ring (so a match may overlap the bytes it writes).
// The stream carries no end mark: decoding stops once the expected size is reached, and bits
// past the end of the input read as zeros, so damaged data gives wrong bytes, never a failure.
#include <cstring>
#include <memory>

#include "codecs/common/window_fill.h"
#include "codecs/method2/method2.h"
#include "codecs/method2/method2_bit_io.h"
#include "codecs/method2/method2_model.h"
#include "codecs/method2/method2_symbol_io.h"

namespace method2 {

namespace {

// The working memory of one expander run.
struct TDecoderWork {
  TMethod2Model model;          // the adaptive code of literals and match lengths
  uint8_t RingText[RingSize];   // the last 4096 bytes produced
};

void Decode(TCoderStream& io, TDecoderWork& work, int32_t expandedSize) {
  TMethod2Model& model = work.model;
  uint8_t* ring = work.RingText;
  TBitReader bits(io);
  std::memset(ring, codecs::WindowFillByte, RingStart);
  // Positions not yet written read as zeros, so a damaged stream expands the same way every time.
  std::memset(ring + RingStart, 0, RingSize - RingStart);
  model.InitModel();
  int r = RingStart;
  int64_t count = 0;  // may pass expandedSize by the rest of the last match
  while (count < expandedSize) {
    const int sym = ReadSymbol(bits, model);
    if (sym < LiteralSymbols) {
      const uint8_t b = static_cast<uint8_t>(sym);
      io.PutByte(b);
      ring[r] = b;
      r = (r + 1) & RingMask;
      ++count;
    } else {
      const int from = (r - ReadDistance(bits) - 1) & RingMask;
      const int length = sym - MatchSymbolBase;
      for (int k = 0; k < length; ++k) {
        const uint8_t b = ring[(from + k) & RingMask];
        io.PutByte(b);
        ring[r] = b;
        r = (r + 1) & RingMask;
      }
      count += length;
    }
  }
}

}  // namespace

}  // namespace method2

void ExpandMethod2(TCoderStream& io, int32_t expandedSize) {
  if (expandedSize <= 0) return;
  auto work = std::make_unique<method2::TDecoderWork>();
  method2::Decode(io, *work, expandedSize);
}
