// Method 4: an 8 KB sliding-dictionary coder whose output is sent in blocks, each with its own
// static Huffman codes for three alphabets. These constants are shared by the table builders,
// the decoder, the encoder and the match finder.
#pragma once

#include <cstdint>

constexpr int DictionarySize = 8192;   // window size; match distances are 1..8192
constexpr int MaxMatch = 256;          // longest match
constexpr int MatchThreshold = 3;      // shortest match
constexpr int LitLenSymbols = 510;     // 0..255 literal bytes, 256..509 match lengths 3..256
constexpr int DistClassSymbols = 14;   // distance classes 0..13
constexpr int LenCodeSymbols = 19;     // code-length alphabet for the literal/length lengths
constexpr int LitLenTableBits = 12;    // index bits of the literal/length decode table
constexpr int SmallTableBits = 8;      // index bits of the code-length and distance decode table
constexpr int MaxCodeLength = 16;      // longest Huffman code

// Tree links: enough for the internal nodes of the largest alphabet (numbered from its size).
constexpr int TreeNodeCount = 2 * LitLenSymbols - 1;  // 1019
