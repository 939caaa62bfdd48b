// Method 2: the adaptive Huffman model shared by the encoder and the decoder.
//
// The code tree of the 314 symbols is kept in 627 positions ordered by count, siblings side by
// side, so that a node's code bit is 0 at an even position and 1 at an odd one and every count
// is at most the count of the next position. After each coded symbol the counts on its path to
// the root grow by one; a node whose count would pass the next position's is exchanged with the
// last node of smaller count, which keeps the order and so keeps the tree a Huffman tree. When
// the root's count reaches FreqLimit the leaf counts are halved and the tree is built anew.
#pragma once

#include <cstdint>

#include "codecs/method2/method2_constants.h"

namespace method2 {

struct TMethod2Model {
  // Count of the node at each position; entry NodeCount is a sentinel larger than any count.
  uint16_t SymbolFreq[NodeCount + 1];
  // For an internal node: the position of its first child (the second is the next position).
  // For a leaf: its symbol + NodeCount.
  uint16_t ChildOf[NodeCount + 1];
  // Entries 0..NodeCount-1: the parent position of the node at that position (0 for the root).
  // Entry NodeCount + s: the position of the leaf of symbol s.
  uint16_t ParentOf[NodeCount + SymbolCount + 1];

  // Every symbol with count 1, in a balanced tree.
  void InitModel();
  // Counts symbol s once more, rebuilding the tree first when the root count has reached FreqLimit.
  void UpdateModel(int s);
  // Halves the leaf counts (rounding up) and builds the tree from them again.
  void RebuildModel();

  // Position of the leaf of symbol s.
  int LeafOf(int s) const { return ParentOf[s + NodeCount]; }
};

}  // namespace method2
