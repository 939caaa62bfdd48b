// Method 2: sending and receiving symbols and distances as bits.
//
// A symbol's code is the path from the root of the adaptive Huffman tree to its leaf (bit 0 at
// an even position, 1 at an odd one); after each symbol, sent or received, the model counts it.
// A distance value v (distance - 1, 0..4094) is the fixed prefix code of v >> 6 followed by the
// low six bits of v.
#pragma once

#include "codecs/common/stored_bit_reader.h"
#include "codecs/method2/method2_bit_io.h"
#include "codecs/method2/method2_distance_code.h"
#include "codecs/method2/method2_model.h"

namespace codecs {

namespace method2 {

// Bits a symbol and its distance take at most.
constexpr int kMaxSymbolBits = kLongestSymbolCode + kLongestDistanceCode + kDistanceLowBits;
static_assert(codecs::kRefillLowWater >= kMaxSymbolBits, "a refill holds a whole symbol");

// Walks the tree from its root along the held bits to a leaf and counts its symbol; the caller
// holds at least kLongestSymbolCode bits.
[[gnu::always_inline]] inline int DecodeSymbol(codecs::TStoredBits& in, TMethod2Model& model) {
  uint16_t path[kLongestSymbolCode];
  int depth = 0;
  int c = model.ChildOf[kRootPosition];
  for (;;) {
    // Two levels a step: the node the first bit leads to, and from the lookup of its grandchildren
    // the node the second bit leads to, in parallel with its own lookup.
    const int k = c + static_cast<int>(in.bits >> (codecs::kBitBufferBits - 1));
    const int next = static_cast<int>(in.bits >> (codecs::kBitBufferBits - 2)) & 1;
    path[depth++] = static_cast<uint16_t>(k);
    c = model.ChildOf[k];
    const int grand = model.GrandChildOf[k][next];
    in.Drop(1);
    if (c >= kNodeCount) break;
    path[depth++] = static_cast<uint16_t>(c + next);
    c = grand;
    in.Drop(1);
    if (c >= kNodeCount) break;
  }
  const int s = c - kNodeCount;
  model.UpdateAlongPath(s, path, depth);
  return s;
}

// Takes a distance value from the held bits; the caller holds at least kLongestDistanceCode +
// kDistanceLowBits of them.
[[gnu::always_inline]] inline int DecodeDistance(codecs::TStoredBits& in) {
  const uint32_t peek = in.Peek(16);
  const TDistanceLookup high = kDistanceLookup[peek >> 8];
  const int width = high.length + kDistanceLowBits;  // the code, then the lower six bits
  in.Drop(width);
  return (high.high << kDistanceLowBits) | static_cast<int>((peek >> (16 - width)) & (kDistanceHighValues - 1));
}

// Sends symbol s and counts it in the model. Codes longer than 16 bits go out in two pieces.
void WriteSymbol(TBitWriter& bits, TMethod2Model& model, int s);
// Receives a symbol and counts it in the model.
int ReadSymbol(TBitReader& bits, TMethod2Model& model);

void WriteDistance(TBitWriter& bits, int v);
int ReadDistance(TBitReader& bits);

}  // namespace method2

}  // namespace codecs
