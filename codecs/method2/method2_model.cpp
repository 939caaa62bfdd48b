// Method 2: start, update and rebuild of the adaptive Huffman model.
#include "codecs/method2/method2_model.h"

#include <algorithm>
#include <utility>

namespace codecs {

namespace method2 {

namespace {

constexpr uint16_t kFreqSentinel = 65535;  // above every count: ends the searches for a larger one
// Positions a node moved by an update is looked for one by one before a binary search takes over.
constexpr int kShortScan = 8;

}  // namespace

void TMethod2Model::InitModel() {
  for (int s = 0; s < kSymbolCount; ++s) {
    SymbolFreq[s] = 1;
    ChildOf[s] = static_cast<uint16_t>(s + kNodeCount);
    ParentOf[s + kNodeCount] = static_cast<uint16_t>(s);
  }
  int i = 0;
  for (int k = kSymbolCount; k < kNodeCount; ++k) {
    SymbolFreq[k] = static_cast<uint16_t>(SymbolFreq[i] + SymbolFreq[i + 1]);
    ChildOf[k] = static_cast<uint16_t>(i);
    ParentOf[i] = ParentOf[i + 1] = static_cast<uint16_t>(k);
    i += 2;
  }
  SymbolFreq[kNodeCount] = kFreqSentinel;
  ParentOf[kRootPosition] = 0;
  LinkGrandChildren();
}

void TMethod2Model::LinkGrandChildren() {
  for (int k = 0; k < kNodeCount; ++k) {
    const int c = ChildOf[k];
    const bool leaf = c >= kNodeCount;
    GrandChildOf[k][0] = leaf ? 0 : ChildOf[c];
    GrandChildOf[k][1] = leaf ? 0 : ChildOf[c + 1];
  }
}

int TMethod2Model::MoveUp(int k, uint16_t f) {
  // The counts ascend (the sentinel ends them), so the nodes of smaller count that follow k all
  // have count f - 1. The last of them is mostly a few steps on, so a short scan finds it; beyond
  // that a binary search keeps long stretches of equal counts cheap.
  int l = k + 1;
  while (l < k + kShortScan && f > SymbolFreq[l + 1]) ++l;
  if (l == k + kShortScan)
    l = static_cast<int>(std::upper_bound(SymbolFreq + l, SymbolFreq + kNodeCount + 1, static_cast<uint16_t>(f - 1)) -
                         SymbolFreq) - 1;
  // Exchange the two subtrees.
  SymbolFreq[k] = SymbolFreq[l];
  SymbolFreq[l] = f;
  const int i = ChildOf[k];
  ParentOf[i] = static_cast<uint16_t>(l);
  if (i < kNodeCount) ParentOf[i + 1] = static_cast<uint16_t>(l);
  const int j = ChildOf[l];
  ChildOf[l] = static_cast<uint16_t>(i);
  ParentOf[j] = static_cast<uint16_t>(k);
  if (j < kNodeCount) ParentOf[j + 1] = static_cast<uint16_t>(k);
  ChildOf[k] = static_cast<uint16_t>(j);
  // The two nodes' children went with them; their parents see new children.
  std::swap(GrandChildOf[k], GrandChildOf[l]);
  GrandChildOf[ParentOf[k]][k & 1] = static_cast<uint16_t>(j);
  GrandChildOf[ParentOf[l]][l & 1] = static_cast<uint16_t>(i);
  return l;
}

void TMethod2Model::RebuildModel() {
  // Gather the leaves, in position order, at the front, halving their counts.
  int j = 0;
  for (int i = 0; i < kNodeCount; ++i) {
    if (ChildOf[i] >= kNodeCount) {
      SymbolFreq[j] = static_cast<uint16_t>((SymbolFreq[i] + 1) / 2);
      ChildOf[j] = ChildOf[i];
      ++j;
    }
  }
  // Join pairs of nodes from the front, inserting each new node where its count keeps the order.
  int i = 0;
  for (j = kSymbolCount; j < kNodeCount; ++j) {
    const uint16_t f = static_cast<uint16_t>(SymbolFreq[i] + SymbolFreq[i + 1]);
    int k = j;
    while (f < SymbolFreq[k - 1]) --k;
    for (int m = j; m > k; --m) {
      SymbolFreq[m] = SymbolFreq[m - 1];
      ChildOf[m] = ChildOf[m - 1];
    }
    SymbolFreq[k] = f;
    ChildOf[k] = static_cast<uint16_t>(i);
    i += 2;
  }
  // Link every node to its parent.
  for (i = 0; i < kNodeCount; ++i) {
    const int k = ChildOf[i];
    if (k >= kNodeCount)
      ParentOf[k] = static_cast<uint16_t>(i);
    else
      ParentOf[k] = ParentOf[k + 1] = static_cast<uint16_t>(i);
  }
  LinkGrandChildren();
}

}  // namespace method2

}  // namespace codecs
