// Method 2: the compressor's window and match finder.
//
// Every window position whose 60-byte string may be matched sits in one of 4096 binary search
// trees, chosen by the string's first three bytes (first byte, and four bits folded from the
// second and third). Below its root a tree orders its strings by their 60 bytes. Inserting a
// new string walks down from the root, comparing it with each node on the way, and the longest
// of those comparisons is the longest match in the window (of equally long ones on the way, the
// nearest wins). Each node also remembers how many leading bytes it shares with its parent, so
// a comparison can start where the one with the parent left off, or skip a node whose relation
// to the new string already follows from the parent's.
#pragma once

#include <cstdint>

#include "codecs/common/common_length.h"
#include "codecs/method2/method2_constants.h"

namespace codecs {

namespace method2 {

struct TMethod2MatchFinder {
  // First tree root; roots are kFirstRoot..kFirstRoot+4095.
  static constexpr int kFirstRoot = kNilNode + 1;
  static constexpr int kRootCount = 4096;

  // The window: ring positions 0..4095, then a copy of positions 0..58, then a spare byte;
  // then room for the word-wise comparison to read past the end.
  uint8_t RingText[kRingTextSize + codecs::kCommonLengthOverread];
  // Link to the child with the larger string: entries 0..4095 for ring positions, entries
  // kFirstRoot.. for the roots (a root has only this child); entry kNilNode unused.
  uint16_t LargerChild[kFirstRoot + kRootCount + 1];
  // Link to the child with the smaller string, for ring positions (entry kNilNode unused).
  uint16_t SmallerChild[kRingSize + 1];
  // The parent (a ring position or a root) of a ring position in a tree, kNilNode when it is in
  // none; entry kNilNode absorbs writes made through an empty child link.
  uint16_t ParentNode[kRingSize + 2];
  // How many leading bytes (1..60) a position's string shares with its parent's; 1 below a root.
  uint8_t PrefixWithParent[kRingSize + 2];
  // The longest match found by the last InsertString, and its distance - 1 (0..4094).
  int32_t BestLength;
  uint16_t BestDistance;

  // Empties every tree.
  void ClearTrees();
  // Enters position r into its tree and finds its longest match. A string equal in all 60
  // bytes to one already in the tree takes that one's place.
  void InsertString(int r);
  // Takes position p out of its tree, if it is in one.
  void RemoveString(int p);

 private:
  int RootOf(int r) const;
  void PrefixFrom(int k, int b, int x);
  void LiftPrefix(int a, int d, int x);
  void ReplaceChild(int parent, int old, int replacement);
};

}  // namespace method2

}  // namespace codecs
