// Method 2: sending and receiving symbols and distances as bits.
//
// A symbol's code is the path from the root of the adaptive Huffman tree to its leaf (bit 0 at
// an even position, 1 at an odd one); after each symbol, sent or received, the model counts it.
// A distance value v (distance - 1, 0..4094) is the fixed prefix code of v >> 6 followed by the
// low six bits of v.
#pragma once

#include "codecs/method2/method2_bit_io.h"
#include "codecs/method2/method2_model.h"

namespace method2 {

// Sends symbol s and counts it in the model. Codes longer than 16 bits go out in two pieces.
void WriteSymbol(TBitWriter& bits, TMethod2Model& model, int s);
// Receives a symbol and counts it in the model.
int ReadSymbol(TBitReader& bits, TMethod2Model& model);

void WriteDistance(TBitWriter& bits, int v);
int ReadDistance(TBitReader& bits);

}  // namespace method2
