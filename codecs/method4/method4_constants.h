// Method 4: an 8 KB sliding-dictionary coder whose output is sent in blocks, each with its own
// static Huffman codes for three alphabets. Every size and field of the stored stream is named
// here once, for the table builders, the decoder, the encoder and the match finder.
//
// A block is: its symbol count (kBlockCountBits); the code-length code (a count of kLenCodeCountBits
// and that many small-code lengths, with a zero-run field after the third); the literal/length
// code (a count of kLitLenCountBits and that many lengths, sent with the code-length code); the
// distance-class code (a count of kDistClassCountBits and that many small-code lengths); then the
// symbols. A count of 0 is followed by one symbol of the same width that every lookup yields
// without reading a bit.
#pragma once

#include <cstdint>

namespace codecs {

namespace method4 {

// --- Window and matches ---
constexpr int kDictionarySize = 8192;   // window size; match distances are 1..8192
constexpr int kMaxMatch = 256;          // longest match
constexpr int kMatchThreshold = 3;      // shortest match

// --- Alphabets ---
constexpr int kLiteralSymbols = 256;    // literal/length symbols 0..255 are literal bytes
constexpr int kLitLenSymbols = 510;     // then 256..509: match lengths 3..256
constexpr int kMatchSymbolOffset = kLiteralSymbols - kMatchThreshold;  // a match of length L is symbol L + 253
constexpr int kDistClassSymbols = 14;   // distance classes 0..13: bit lengths of distance - 1
constexpr int kLenCodeSymbols = 19;     // code-length alphabet for the literal/length lengths
constexpr int kMaxCodeLength = 16;      // longest Huffman code

// --- Block header fields ---
constexpr int kBlockCountBits = 16;     // symbols in the block; 0 means 65536
constexpr int kLenCodeCountBits = 5;    // lengths of the code-length code
constexpr int kLitLenCountBits = 9;     // lengths of the literal/length code
constexpr int kDistClassCountBits = 4;  // lengths of the distance-class code

// --- Small-code lengths (the code-length and distance-class codes) ---
// A length below 7 takes 3 bits; 7 and more are 111, one more 1 bit per step above 7 and a 0 bit.
constexpr int kLengthFieldBits = 3;
constexpr int kLengthFieldEscape = 7;
// After the code-length code's third length, a 2-bit field tells how many zero lengths (0..3)
// follow. Length positions count from 1, so kNoZeroRunField names none (the distance-class code).
constexpr int kZeroRunFieldPosition = 3;
constexpr int kZeroRunFieldBits = 2;
constexpr int kMaxZeroRunField = (1 << kZeroRunFieldBits) - 1;
constexpr int kNoZeroRunField = 0;

// --- Literal/length lengths, sent as code-length symbols ---
// Symbol 0 is one zero length; 1 is a run of 3..18 zero lengths (run - 3 follows in 4 bits); 2 is
// a run of 20..531 (run - 20 in 9 bits); k + 2 is a length k of 1..16.
constexpr int kOneZeroSymbol = 0;
constexpr int kShortZeroRunSymbol = 1;
constexpr int kLongZeroRunSymbol = 2;
constexpr int kLengthSymbolOffset = 2;
constexpr int kShortZeroRunBase = 3;
constexpr int kShortZeroRunBits = 4;
constexpr int kShortZeroRunMax = kShortZeroRunBase + (1 << kShortZeroRunBits) - 1;  // 18
constexpr int kLongZeroRunBase = 20;
constexpr int kLongZeroRunBits = 9;

// --- Decode tables ---
constexpr int kLitLenTableBits = 12;    // index bits of the literal/length decode table
constexpr int kSmallTableBits = 8;      // index bits of the code-length and distance decode table
// Tree links: enough for the internal nodes of the largest alphabet (numbered from its size).
constexpr int kTreeNodeCount = 2 * kLitLenSymbols - 1;  // 1019

}  // namespace method4

}  // namespace codecs
