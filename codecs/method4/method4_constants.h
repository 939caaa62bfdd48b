// Method 4: an 8 KB sliding-dictionary coder whose output is sent in blocks, each with its own
// static Huffman codes for three alphabets. Every size and field of the stored stream is named
// here once, for the table builders, the decoder, the encoder and the match finder.
//
// A block is: its symbol count (BlockCountBits); the code-length code (a count of LenCodeCountBits
// and that many small-code lengths, with a zero-run field after the third); the literal/length
// code (a count of LitLenCountBits and that many lengths, sent with the code-length code); the
// distance-class code (a count of DistClassCountBits and that many small-code lengths); then the
// symbols. A count of 0 is followed by one symbol of the same width that every lookup yields
// without reading a bit.
#pragma once

#include <cstdint>

namespace method4 {

// --- Window and matches ---
constexpr int DictionarySize = 8192;   // window size; match distances are 1..8192
constexpr int MaxMatch = 256;          // longest match
constexpr int MatchThreshold = 3;      // shortest match

// --- Alphabets ---
constexpr int LiteralSymbols = 256;    // literal/length symbols 0..255 are literal bytes
constexpr int LitLenSymbols = 510;     // then 256..509: match lengths 3..256
constexpr int MatchSymbolOffset = LiteralSymbols - MatchThreshold;  // a match of length L is symbol L + 253
constexpr int DistClassSymbols = 14;   // distance classes 0..13: bit lengths of distance - 1
constexpr int LenCodeSymbols = 19;     // code-length alphabet for the literal/length lengths
constexpr int MaxCodeLength = 16;      // longest Huffman code

// --- Block header fields ---
constexpr int BlockCountBits = 16;     // symbols in the block; 0 means 65536
constexpr int LenCodeCountBits = 5;    // lengths of the code-length code
constexpr int LitLenCountBits = 9;     // lengths of the literal/length code
constexpr int DistClassCountBits = 4;  // lengths of the distance-class code

// --- Small-code lengths (the code-length and distance-class codes) ---
// A length below 7 takes 3 bits; 7 and more are 111, one more 1 bit per step above 7 and a 0 bit.
constexpr int LengthFieldBits = 3;
constexpr int LengthFieldEscape = 7;
// After the code-length code's third length, a 2-bit field tells how many zero lengths (0..3)
// follow. Length positions count from 1, so NoZeroRunField names none (the distance-class code).
constexpr int ZeroRunFieldPosition = 3;
constexpr int ZeroRunFieldBits = 2;
constexpr int MaxZeroRunField = (1 << ZeroRunFieldBits) - 1;
constexpr int NoZeroRunField = 0;

// --- Literal/length lengths, sent as code-length symbols ---
// Symbol 0 is one zero length; 1 is a run of 3..18 zero lengths (run - 3 follows in 4 bits); 2 is
// a run of 20..531 (run - 20 in 9 bits); k + 2 is a length k of 1..16.
constexpr int OneZeroSymbol = 0;
constexpr int ShortZeroRunSymbol = 1;
constexpr int LongZeroRunSymbol = 2;
constexpr int LengthSymbolOffset = 2;
constexpr int ShortZeroRunBase = 3;
constexpr int ShortZeroRunBits = 4;
constexpr int ShortZeroRunMax = ShortZeroRunBase + (1 << ShortZeroRunBits) - 1;  // 18
constexpr int LongZeroRunBase = 20;
constexpr int LongZeroRunBits = 9;

// --- Decode tables ---
constexpr int LitLenTableBits = 12;    // index bits of the literal/length decode table
constexpr int SmallTableBits = 8;      // index bits of the code-length and distance decode table
// Tree links: enough for the internal nodes of the largest alphabet (numbered from its size).
constexpr int TreeNodeCount = 2 * LitLenSymbols - 1;  // 1019

}  // namespace method4
