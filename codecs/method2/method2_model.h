// Method 2: the adaptive Huffman model shared by the encoder and the decoder.
//
// The code tree of the 314 symbols is kept in 627 positions ordered by count, siblings side by
// side, so that a node's code bit is 0 at an even position and 1 at an odd one and every count
// is at most the count of the next position. After each coded symbol the counts on its path to
// the root grow by one; a node whose count would pass the next position's is exchanged with the
// last node of smaller count, which keeps the order and so keeps the tree a Huffman tree. When
// the root's count reaches kFreqLimit the leaf counts are halved and the tree is built anew.
#pragma once

#include <cstdint>

#include "codecs/method2/method2_constants.h"

namespace codecs {

namespace method2 {

struct TMethod2Model {
  // Count of the node at each position; entry kNodeCount is a sentinel larger than any count.
  uint16_t SymbolFreq[kNodeCount + 1];
  // For an internal node: the position of its first child (the second is the next position).
  // For a leaf: its symbol + kNodeCount.
  uint16_t ChildOf[kNodeCount + 1];
  // Entries 0..kNodeCount-1: the parent position of the node at that position (0 for the root).
  // Entry kNodeCount + s: the position of the leaf of symbol s.
  uint16_t ParentOf[kNodeCount + kSymbolCount + 1];
  // For an internal node: ChildOf of its two children, so that a walk down the tree learns two
  // levels from one lookup. A leaf's entry may be read, but its value is never used.
  uint16_t GrandChildOf[kNodeCount][2];

  // Every symbol with count 1, in a balanced tree.
  void InitModel();
  // Counts symbol s once more, rebuilding the tree first when the root count has reached kFreqLimit.
  // Most steps of the walk to the root only count; the exchange that keeps the order is out of line.
  void UpdateModel(int s) {
    if (SymbolFreq[kRootPosition] == kFreqLimit) [[unlikely]]
      RebuildModel();
    CountUpFrom(ParentOf[s + kNodeCount]);
  }
  // Halves the leaf counts (rounding up) and builds the tree from them again.
  void RebuildModel();

  // The same as UpdateModel(s) for a symbol whose leaf was just reached from the root through
  // the positions path[0..depth-1], the last its leaf: the walk up reads those positions instead
  // of each parent link, as far as no node moves.
  void UpdateAlongPath(int s, const uint16_t* path, int depth) {
    if (SymbolFreq[kRootPosition] == kFreqLimit) [[unlikely]] {
      UpdateModel(s);
      return;
    }
    for (int d = depth - 1; d >= 0; --d) {
      const int k = path[d];
      const uint16_t f = ++SymbolFreq[k];
      if (f > SymbolFreq[k + 1]) [[unlikely]] {
        // From the moved node on, the way to the root differs from the path.
        CountUpFrom(ParentOf[MoveUp(k, f)]);
        return;
      }
    }
    ++SymbolFreq[kRootPosition];
  }

  // Position of the leaf of symbol s.
  int LeafOf(int s) const { return ParentOf[s + kNodeCount]; }

 private:
  // Fills GrandChildOf from ChildOf.
  void LinkGrandChildren();
  // Counts the node at k and every node above it up to the root, moving each that passes the
  // count of the next position.
  void CountUpFrom(int k) {
    do {
      const uint16_t f = ++SymbolFreq[k];
      if (f > SymbolFreq[k + 1]) k = MoveUp(k, f);
      k = ParentOf[k];
    } while (k != 0);
  }
  // Exchanges the node at k, whose count f has just passed the next position's, with the last
  // node of smaller count; returns the position it moved to.
  int MoveUp(int k, uint16_t f);
};

}  // namespace method2

}  // namespace codecs
