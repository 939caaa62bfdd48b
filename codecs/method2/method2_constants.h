// Method 2: the sizes of its window, alphabet and code tree, shared by the model, the match
// finder, the encoder and the decoder.
#pragma once

#include <cstdint>

namespace codecs {

namespace method2 {

constexpr int kRingSize = 4096;                 // window size; positions 0..4095
constexpr int kRingMask = kRingSize - 1;         // position arithmetic is modulo kRingSize
constexpr int kLookAheadSize = 60;              // longest match and size of the look-ahead
constexpr int kMinMatchLength = 3;              // shortest match sent as a match
constexpr int kSymbolCount = 314;               // 0..255 literal bytes, 256..313 match lengths 3..60
constexpr int kLiteralSymbols = 256;           // symbols below are literal bytes
constexpr int kMatchSymbolBase = 253;           // the symbol of a match of length L is 253 + L
constexpr int kNodeCount = 2 * kSymbolCount - 1; // positions of the code tree (627)
constexpr int kRootPosition = kNodeCount - 1;    // position of the code tree's root (626)
constexpr int kFreqLimit = 32768;               // root count at which the model is rebuilt
constexpr int kNilNode = kRingSize;              // the empty link of the match finder (4096)

// The longest symbol code. A leaf at depth d of a Huffman tree whose counts are all at least 1
// puts at least Fibonacci(d + 2) into the root, and the root count never passes kFreqLimit, which
// is below Fibonacci(24) = 46368: no leaf is deeper than 21.
constexpr int kLongestSymbolCode = 21;

// The window as the compressor holds it: the ring, a copy of its first kLookAheadSize - 1
// positions behind it (so any 60-byte string can be read without wrapping) and one spare byte.
constexpr int kRingTextSize = kRingSize + kLookAheadSize;  // 4156
// Both directions start with the ring's first kRingStart positions holding codecs::kWindowFillByte
// (spaces) and put the first input byte at kRingStart.
constexpr int kRingStart = kRingSize - kLookAheadSize;     // 4036

// Distances: the value v = distance - 1 (0..4094) is sent as a prefix code for v >> 6
// followed by the low kDistanceLowBits bits of v.
constexpr int kDistanceLowBits = 6;
constexpr int kDistanceHighValues = 64;         // values of v >> 6

}  // namespace method2

}  // namespace codecs
