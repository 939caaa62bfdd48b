// Method 2: the sizes of its window, alphabet and code tree, shared by the model, the match
// finder, the encoder and the decoder.
#pragma once

#include <cstdint>

namespace method2 {

constexpr int RingSize = 4096;                 // window size; positions 0..4095
constexpr int RingMask = RingSize - 1;         // position arithmetic is modulo RingSize
constexpr int LookAheadSize = 60;              // longest match and size of the look-ahead
constexpr int MinMatchLength = 3;              // shortest match sent as a match
constexpr int SymbolCount = 314;               // 0..255 literal bytes, 256..313 match lengths 3..60
constexpr int LiteralSymbols = 256;           // symbols below are literal bytes
constexpr int MatchSymbolBase = 253;           // the symbol of a match of length L is 253 + L
constexpr int NodeCount = 2 * SymbolCount - 1; // positions of the code tree (627)
constexpr int RootPosition = NodeCount - 1;    // position of the code tree's root (626)
constexpr int FreqLimit = 32768;               // root count at which the model is rebuilt
constexpr int NilNode = RingSize;              // the empty link of the match finder (4096)

// The longest symbol code. A leaf at depth d of a Huffman tree whose counts are all at least 1
// puts at least Fibonacci(d + 2) into the root, and the root count never passes FreqLimit, which
// is below Fibonacci(24) = 46368: no leaf is deeper than 21.
constexpr int LongestSymbolCode = 21;

// The window as the compressor holds it: the ring, a copy of its first LookAheadSize - 1
// positions behind it (so any 60-byte string can be read without wrapping) and one spare byte.
constexpr int RingTextSize = RingSize + LookAheadSize;  // 4156
// Both directions start with the ring's first RingStart positions holding codecs::WindowFillByte
// (spaces) and put the first input byte at RingStart.
constexpr int RingStart = RingSize - LookAheadSize;     // 4036

// Distances: the value v = distance - 1 (0..4094) is sent as a prefix code for v >> 6
// followed by the low DistanceLowBits bits of v.
constexpr int DistanceLowBits = 6;
constexpr int DistanceHighValues = 64;         // values of v >> 6

}  // namespace method2
