// Method 2: symbol codes taken from the adaptive Huffman tree, and the distance code.
#include "codecs/method2/method2_symbol_io.h"

namespace codecs {

namespace method2 {

namespace {

constexpr int kCodePieceBits = 16;  // the bit writer takes at most this many bits at once

}  // namespace

void WriteSymbol(TBitWriter& bits, TMethod2Model& model, int s) {
  // Walk from the leaf up to the root, putting each bit in front of those already collected. A
  // Huffman tree whose counts stay at most kFreqLimit is far less than 32 levels deep.
  uint32_t code = 0;
  int n = 0;
  int k = model.LeafOf(s);
  do {
    code = (code >> 1) | (static_cast<uint32_t>(k & 1) << 31);
    ++n;
    k = model.ParentOf[k];
  } while (k != kRootPosition);
  if (n <= kCodePieceBits) {
    bits.PutCode(n, static_cast<uint16_t>(code >> 16));
  } else {
    bits.PutCode(kCodePieceBits, static_cast<uint16_t>(code >> 16));
    bits.PutCode(n - kCodePieceBits, static_cast<uint16_t>(code));
  }
  model.UpdateModel(s);
}

int ReadSymbol(TBitReader& bits, TMethod2Model& model) {
  bits.Need(kLongestSymbolCode);
  return DecodeSymbol(bits.Held(), model);
}

void WriteDistance(TBitWriter& bits, int v) {
  const TDistanceCode& high = kDistanceCodes[v >> kDistanceLowBits];
  bits.PutCode(high.length, static_cast<uint16_t>(high.code << (16 - high.length)));
  bits.PutCode(kDistanceLowBits, static_cast<uint16_t>((v & (kDistanceHighValues - 1)) << (16 - kDistanceLowBits)));
}

int ReadDistance(TBitReader& bits) {
  bits.Need(kLongestDistanceCode + kDistanceLowBits);
  return DecodeDistance(bits.Held());
}

}  // namespace method2

}  // namespace codecs
