// Method 2: symbol codes taken from the adaptive Huffman tree, and the distance code.
#include "codecs/method2/method2_symbol_io.h"

#include "codecs/method2/method2_distance_code.h"

namespace method2 {

namespace {

constexpr int CodePieceBits = 16;  // the bit writer takes at most this many bits at once

}  // namespace

void WriteSymbol(TBitWriter& bits, TMethod2Model& model, int s) {
  // Walk from the leaf up to the root, putting each bit in front of those already collected. A
  // Huffman tree whose counts stay at most FreqLimit is far less than 32 levels deep.
  uint32_t code = 0;
  int n = 0;
  int k = model.LeafOf(s);
  do {
    code = (code >> 1) | (static_cast<uint32_t>(k & 1) << 31);
    ++n;
    k = model.ParentOf[k];
  } while (k != RootPosition);
  if (n <= CodePieceBits) {
    bits.PutCode(n, static_cast<uint16_t>(code >> 16));
  } else {
    bits.PutCode(CodePieceBits, static_cast<uint16_t>(code >> 16));
    bits.PutCode(n - CodePieceBits, static_cast<uint16_t>(code));
  }
  model.UpdateModel(s);
}

int ReadSymbol(TBitReader& bits, TMethod2Model& model) {
  int c = model.ChildOf[RootPosition];
  while (c < NodeCount) c = model.ChildOf[c + bits.GetBit()];
  const int s = c - NodeCount;
  model.UpdateModel(s);
  return s;
}

void WriteDistance(TBitWriter& bits, int v) {
  const TDistanceCode& high = DistanceCodes[v >> DistanceLowBits];
  bits.PutCode(high.length, static_cast<uint16_t>(high.code << (16 - high.length)));
  bits.PutCode(DistanceLowBits, static_cast<uint16_t>((v & (DistanceHighValues - 1)) << (16 - DistanceLowBits)));
}

int ReadDistance(TBitReader& bits) {
  const uint32_t peek = bits.Peek16();
  const TDistanceLookup high = DistanceLookup[peek >> 8];
  const int width = high.length + DistanceLowBits;  // the code, then the lower six bits
  bits.Drop(width);
  return (high.high << DistanceLowBits) | static_cast<int>((peek >> (16 - width)) & (DistanceHighValues - 1));
}

}  // namespace method2
