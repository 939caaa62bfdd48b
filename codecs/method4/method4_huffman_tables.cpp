// The method-4 Huffman table builders.
//
// Canonical codes: with count[L] symbols of length L, the first code of length 1 is 0 and the
// first code of length L+1 is first[L] + count[L] * 2^(16-L) (16-bit, left-aligned); within one
// length the symbols take consecutive codes in ascending symbol order.
//
// BuildHuffmanCode merges the two lightest entries of a binary min-heap until one tree is left,
// counts the leaves per depth (deeper than 16 counted as 16), repairs the over-full Kraft sum that
// the clamp leaves by moving leaves one level down, hands the lengths out in the order the symbols
// left the heap (first out, longest code) and assigns canonical codes.
//
// BuildDecodeTable checks that the lengths form one complete code, fills every table cell whose
// index bits begin a code of at most tableBits bits with its symbol and code length, and hangs a
// small binary tree behind each cell whose codes are longer: the cell holds the tree's root node,
// each further code bit picks TreeRight (1) or TreeLeft (0), and the last link holds the symbol.
#include "codecs/method4/method4_huffman_tables.h"

#include <algorithm>

#include "codecs/common/codec_errors.h"

namespace codecs {

namespace method4 {

namespace {

constexpr uint32_t kKraftTotal = 1u << kMaxCodeLength;  // weighted sum of a complete code

// Leaves per code length, index 1..kMaxCodeLength (index 0 unused).
using TLengthHistogram = uint16_t[kMaxCodeLength + 1];

// The binary min-heap of BuildHuffmanCode: 1-based entries (symbols or node numbers) ordered by
// their frequency as unsigned 16-bit values; on equal frequencies the left child wins.
class TFrequencyHeap {
 public:
  explicit TFrequencyHeap(const uint16_t* freq) : freq_(freq) {}

  int Size() const { return size_; }
  uint16_t Top() const { return items_[1]; }
  void Append(uint16_t item) { items_[++size_] = item; }
  void Heapify() {
    for (int i = size_ / 2; i >= 1; --i) SiftDown(i);
  }
  // Replaces the top with the last entry and restores the order.
  void RemoveTop() {
    items_[1] = items_[size_--];
    SiftDown(1);
  }
  // Replaces the top with item and restores the order.
  void ReplaceTop(uint16_t item) {
    items_[1] = item;
    SiftDown(1);
  }

 private:
  void SiftDown(int i) {
    const uint16_t k = items_[i];
    for (;;) {
      int j = 2 * i;
      if (j > size_) break;
      if (j < size_ && freq_[items_[j]] > freq_[items_[j + 1]]) ++j;
      if (freq_[k] <= freq_[items_[j]]) break;
      items_[i] = items_[j];
      i = j;
    }
    items_[i] = k;
  }

  const uint16_t* freq_;                 // weights of symbols and nodes
  uint16_t items_[kLitLenSymbols + 1]{};  // items_[1..size_]: the heap
  int size_ = 0;                         // entries in the heap
};

// Counts the leaves of the tree below root per depth, depths beyond kMaxCodeLength as kMaxCodeLength.
void CountLeafDepths(int n, int root, const THuffmanTree& tree, TLengthHistogram& histogram) {
  struct TPending {
    uint16_t node;   // a symbol or node still to visit
    uint16_t depth;  // its depth below the root
  };
  TPending stack[kTreeNodeCount];  // a tree of n leaves never holds more than n pending entries
  int top = 0;
  std::fill(histogram, histogram + kMaxCodeLength + 1, 0);
  stack[top++] = {static_cast<uint16_t>(root), 0};
  while (top > 0) {
    const TPending p = stack[--top];
    if (p.node < n) {
      ++histogram[std::min<int>(p.depth, kMaxCodeLength)];
      continue;
    }
    const uint16_t childDepth = static_cast<uint16_t>(p.depth + 1);
    stack[top++] = {tree.right[p.node], childDepth};
    stack[top++] = {tree.left[p.node], childDepth};
  }
}

// The clamp to kMaxCodeLength makes the code over-full by the Kraft excess (taken modulo 2^16):
// drop that many leaves from the deepest level, then win them back by splitting the deepest
// shorter leaves, each split keeping the Kraft sum and adding one leaf.
void LimitCodeLengths(TLengthHistogram& histogram) {
  uint16_t excess = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length)
    excess = static_cast<uint16_t>(excess + (histogram[length] << (kMaxCodeLength - length)));
  if (excess == 0) return;
  histogram[kMaxCodeLength] = static_cast<uint16_t>(histogram[kMaxCodeLength] - excess);
  for (; excess > 0; --excess) {
    for (int length = kMaxCodeLength - 1; length >= 1; --length) {
      if (histogram[length] > 0) {
        --histogram[length];
        histogram[length + 1] = static_cast<uint16_t>(histogram[length + 1] + 2);
        break;
      }
    }
  }
}

// The canonical first code of every length 1..kMaxCodeLength (first[0] unused).
void CanonicalFirstCodes(const uint16_t* countPerLength, uint16_t* first) {
  first[1] = 0;
  for (int length = 1; length < kMaxCodeLength; ++length)
    first[length + 1] = static_cast<uint16_t>(first[length] + (countPerLength[length] << (kMaxCodeLength - length)));
}

[[noreturn]] void RejectTable() { throw ELZHBadDecodeTable(); }

// Takes the next free overflow-tree node, with both links unused (0).
uint16_t NewTreeNode(THuffmanTree& tree, int& nextNode) {
  tree.left[nextNode] = 0;
  tree.right[nextNode] = 0;
  return static_cast<uint16_t>(nextNode++);
}

}  // namespace

int BuildHuffmanCode(int n, uint16_t* freq, uint8_t* lengths, uint16_t* codes, THuffmanTree& tree) {
  TFrequencyHeap heap(freq);
  for (int s = 0; s < n; ++s) {
    lengths[s] = 0;
    if (freq[s] != 0) heap.Append(static_cast<uint16_t>(s));
  }
  if (heap.Size() < 2) {
    const int only = heap.Size() == 1 ? heap.Top() : 0;
    codes[only] = 0;
    return only;
  }
  heap.Heapify();

  // Merge the two lightest entries until one is left; note the symbols in the order they leave.
  uint16_t extracted[kLitLenSymbols];
  int extractedCount = 0;
  int nextNode = n;
  int root = n;
  while (heap.Size() > 1) {
    const uint16_t i = heap.Top();
    if (i < n) extracted[extractedCount++] = i;
    heap.RemoveTop();
    const uint16_t j = heap.Top();
    if (j < n) extracted[extractedCount++] = j;
    root = nextNode++;
    freq[root] = static_cast<uint16_t>(freq[i] + freq[j]);
    heap.ReplaceTop(static_cast<uint16_t>(root));
    tree.left[root] = i;
    tree.right[root] = j;
  }

  TLengthHistogram histogram;
  CountLeafDepths(n, root, tree, histogram);
  LimitCodeLengths(histogram);

  // The symbols that left the heap first get the longest codes.
  int next = 0;
  for (int length = kMaxCodeLength; length >= 1; --length)
    for (int k = histogram[length]; k > 0; --k) lengths[extracted[next++]] = static_cast<uint8_t>(length);

  uint16_t first[kMaxCodeLength + 1];
  CanonicalFirstCodes(histogram, first);
  for (int s = 0; s < n; ++s) {
    const int length = lengths[s];
    if (length == 0) continue;
    codes[s] = first[length];
    first[length] = static_cast<uint16_t>(first[length] + (1u << (kMaxCodeLength - length)));
  }
  return root;
}

void BuildDecodeTable(int n, const uint8_t* lengths, int tableBits, TDecodeCell* table, THuffmanTree& tree) {
  uint16_t count[kMaxCodeLength + 1] = {};
  for (int s = 0; s < n; ++s) {
    if (lengths[s] > kMaxCodeLength) RejectTable();
    ++count[lengths[s]];
  }
  // The exact weighted sum: 0 for no code at all, 2^16 for a complete one. Anything else is
  // incomplete or over-full and could not be laid out in the table.
  uint32_t total = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) total += uint32_t{count[length]} << (kMaxCodeLength - length);
  if (total == 0) return;
  if (total != kKraftTotal) RejectTable();

  uint16_t start[kMaxCodeLength + 1];
  CanonicalFirstCodes(count, start);
  uint32_t weight[kMaxCodeLength + 1];
  const int shift = kMaxCodeLength - tableBits;
  uint32_t directEnd = 0;  // first cell reached only by codes longer than tableBits
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    if (length <= tableBits) {
      start[length] = static_cast<uint16_t>(start[length] >> shift);
      weight[length] = 1u << (tableBits - length);
      directEnd += count[length] * weight[length];
    } else {
      weight[length] = 1u << (kMaxCodeLength - length);
    }
  }
  const uint32_t tableSize = 1u << tableBits;
  std::fill(table + directEnd, table + tableSize, 0);  // 0: no overflow tree behind the cell yet

  int nextNode = n;
  for (int s = 0; s < n; ++s) {
    const int length = lengths[s];
    if (length == 0) continue;
    if (length <= tableBits) {
      std::fill(table + start[length], table + start[length] + weight[length], MakeDecodeCell(s, length));
    } else {
      const uint16_t code = start[length];
      TDecodeCell& cell = table[code >> shift];
      if (cell == 0) cell = MakeDecodeCell(NewTreeNode(tree, nextNode), 0);
      uint16_t* link = nullptr;
      uint16_t node = static_cast<uint16_t>(cell);
      for (uint16_t bit = static_cast<uint16_t>(1u << (shift - 1)); bit >= 1u << (kMaxCodeLength - length); bit >>= 1) {
        link = (code & bit) ? &tree.right[node] : &tree.left[node];
        if (bit > 1u << (kMaxCodeLength - length)) {
          if (*link == 0) *link = NewTreeNode(tree, nextNode);
          node = *link;
        }
      }
      *link = static_cast<uint16_t>(s);
    }
    start[length] = static_cast<uint16_t>(start[length] + weight[length]);
  }
}

}  // namespace method4

}  // namespace codecs
