// The two Huffman table builders that both directions of method 4 share; both follow one
// canonical code assignment, so lengths written by the encoder decode to the same symbols.
#pragma once

#include <cstdint>

#include "codecs/method4/method4_constants.h"

namespace codecs {

namespace method4 {

// Child links of the encoder's Huffman trees and of the decoder's overflow trees. A link below
// the alphabet size n is a symbol; a link >= n is an internal node number. One pair per run.
struct THuffmanTree {
  uint16_t left[kTreeNodeCount];   // TreeLeft: child taken on a 0 bit
  uint16_t right[kTreeNodeCount];  // TreeRight: child taken on a 1 bit
};

// Encoder side: from freq[0..n-1] builds a length-limited Huffman code. Writes lengths[0..n-1],
// codes[0..n-1] (left-aligned 16-bit canonical codes), the internal weights freq[n..root] (freq
// must hold 2n-1 entries) and tree links n..root. Returns the root: a node number >= n when two
// or more symbols occur; otherwise the only symbol that occurs (0 when none does), every length 0.
int BuildHuffmanCode(int n, uint16_t* freq, uint8_t* lengths, uint16_t* codes, THuffmanTree& tree);

// A decode-table cell. A cell whose index bits begin a code of at most the table's index width
// holds the symbol in its low 16 bits and the code's length above them, so that one lookup gives
// both; a cell behind which longer codes continue holds the root node (>= n) of their overflow
// tree and length 0. A code of one single symbol fills every cell with that symbol and length 0.
using TDecodeCell = uint32_t;
constexpr int kCellLengthShift = 16;
constexpr TDecodeCell kCellSymbolMask = 0xFFFF;
constexpr TDecodeCell MakeDecodeCell(int symbol, int length) {
  return static_cast<TDecodeCell>(symbol) | static_cast<TDecodeCell>(length) << kCellLengthShift;
}

// Decoder side: from lengths[0..n-1] builds table[0..2^tableBits-1] and tree links from n
// upward. Lengths that do not form a complete code raise ELZHBadDecodeTable; all-zero lengths
// leave table and tree as they were.
void BuildDecodeTable(int n, const uint8_t* lengths, int tableBits, TDecodeCell* table, THuffmanTree& tree);

// Visits the literal/length code lengths the way they are sent: each nonzero length, and each
// maximal run of zero lengths, up to the last nonzero length.
template <typename OnLength, typename OnZeroRun>
inline void ForEachLengthItem(const uint8_t* lengths, int count, OnLength onLength, OnZeroRun onZeroRun) {
  int i = 0;
  while (i < count) {
    const int k = lengths[i++];
    if (k != 0) {
      onLength(k);
      continue;
    }
    int run = 1;
    while (i < count && lengths[i] == 0) {
      ++i;
      ++run;
    }
    onZeroRun(run);
  }
}

}  // namespace method4

}  // namespace codecs
