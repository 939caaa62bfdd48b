// The method-4 match finder: for every input position, the longest earlier string within the
// last 8192 bytes that matches the bytes at that position (at most 256 bytes), and where it is.
//
// The input passes through a sliding text buffer of two windows plus a look-ahead. Every
// position is entered into a suffix tree over the window: a leaf per position, an internal node
// wherever the strings of two positions part (its level is the length of the common prefix), and
// one root per first byte. The children of a node are found through a hash of (node, first byte
// of the edge) into doubly linked lists. Each internal node remembers a recent position that
// passes through it; a new position updates its node at once and passes itself up the tree
// lazily, one level per visit, with a mark bit. A position that falls out of the window is deleted
// again, and a node left with one child is removed (the xor of its children's numbers, kept as
// they come and go, names that child). When the previous position matched at least four bytes,
// the search re-enters the tree near the leaf after that match instead of at the root.
//
// The buffer slides once the coding position reaches the end of the second window: the second
// window and the look-ahead move to the front and the next 8192 input bytes are read behind them.
// The tree is not renumbered: a stored position at or after the coding position stands for the
// position 8192 places lower.
#pragma once

#include <cstdint>

#include "codecs/common/coder_stream.h"
#include "codecs/common/common_length.h"
#include "codecs/method4/method4_constants.h"

namespace codecs {

namespace method4 {

// Text buffer: the previous window, the window being coded and the look-ahead.
constexpr int kDictTextSize = 2 * kDictionarySize + kMaxMatch;  // 16640
// The first position coded; before the first slide positions start here.
constexpr int kFirstCodedPosition = kDictionarySize + kMaxMatch;  // 8448
// Reaching this position slides the buffer back by one window.
constexpr int kSlidePosition = 2 * kDictionarySize;  // 16384
// Node numbers: internal nodes 1..8191, roots 8192 + first byte, leaves 8192..16383 (the leaf of
// a position is its number in the second window).
constexpr int kRootBase = kDictionarySize;
constexpr int kLeafBase = kDictionarySize;
constexpr int kNodeCount = kRootBase + 256;       // internal nodes and roots: 8448
constexpr int kLinkedCount = 2 * kDictionarySize;  // internal nodes and leaves: 16384
// The children of a node hang in lists, one per hash value of (node, first byte of the edge);
// the list heads follow the leaves.
constexpr int kHashBase = kLinkedCount;                   // list head of hash value 0
constexpr int kHashBits = 15;                            // list heads: 2^kHashBits
constexpr int kChainCount = kHashBase + (1 << kHashBits);  // 49152
// Matches are compared a word at a time, which may read this far past the look-ahead.
constexpr int kTextPadding = codecs::kCommonLengthOverread;
// Bit 15 of a node position: the position has still to be passed up to the parent.
constexpr uint16_t kPercolateMark = 0x8000;

// The match finder's whole state for one encoder run; its arrays are fixed-size, so the run
// allocates it once as a whole.
struct TMatchFinder {
  explicit TMatchFinder(TCoderStream& io) : io(io) {}
  TMatchFinder(const TMatchFinder&) = delete;
  TMatchFinder& operator=(const TMatchFinder&) = delete;

  // Empties the tree: roots at level 1, no leaves, every internal node on the free list.
  void InitDictionary();
  // Reads the first 8192 input bytes behind the first window (spaces after the end of input);
  // sets CurPos to the first coded position and BytesLeft to the bytes read.
  void FillDictText();
  // Enters CurPos into the tree and sets MatchLen/MatchPos to its longest earlier match.
  void InsertPosition();
  // Moves on by one position: slides and reads when the buffer end is reached, deletes the
  // position that leaves the window and inserts the new one.
  void AdvancePosition();
  // AdvancePosition `count` times (1 or more), the steps inlined into one loop; inline for the
  // compressor's loop (method4_match_finder_steps.h).
  void Advance(int count);

  // Internal operations, public so that tests can watch the tree; defined inline in
  // method4_match_finder_steps.h.
  uint16_t FindChild(int parent, int firstByte);
  void AttachChild(int parent, int firstByte, int child);
  // Splits the edge above `old` where the string at pos parts from it after len bytes, as found
  // by comparing with matchPos; pos hangs from the new node as a leaf.
  void SplitNode(int old, int pos, int len, int matchPos);
  // Puts node `to` into the list place of node `from`; `from` keeps its stale links.
  void TakeListPlace(int from, int to);
  // Takes a node out of its list.
  void Unlink(int node);
  // A match: its length and where it starts.
  struct TMatch {
    int len;
    int pos;
  };
  // Removes the leaf of the position 8192 places back (leaf number pos, the coding position),
  // if it is in the tree.
  void DeletePosition(int pos);
  // Enters pos into the tree; `found` holds the previous position's match on entry and pos's on
  // return. InsertPosition's body, inlined into Advance.
  void Insert(int pos, TMatch& found);
  // Removes an internal node that has a single child left; the child takes its place. pos is
  // the coding position.
  void RemoveNode(int node, int pos);
  // Moves the coded window and the look-ahead to the front and reads the next window behind.
  void SlideText();

  // The list head of the children of q whose edge begins with byte c: the node number spread
  // over the heads by a multiplicative hash, plus c, so that the children of one node with
  // different first bytes never share a list.
  static int Hash(int q, int c) {
    const uint32_t spread = (static_cast<uint32_t>(q) * 0x9E3779B1u) >> (32 - kHashBits);
    return kHashBase + static_cast<int>((spread + static_cast<uint32_t>(c)) & ((1u << kHashBits) - 1));
  }

  TCoderStream& io;  // where the input bytes come from

  uint16_t CurPos = 0;    // the position being coded (8192..16383; from 8448 before the first slide)
  uint16_t MatchLen = 0;  // length of the longest match found for CurPos (0..256)
  uint16_t MatchPos = 0;  // where that match starts (below CurPos, at most 8192 back)
  int16_t BytesLeft = 0;  // input bytes at and after CurPos not yet coded
  uint16_t FreeNode = 0;  // first internal node on the free list (linked through Next)

  // The tree links of one node number, kept together so that a step through the tree touches
  // one cache line. Roots share their numbers with leaves: roots use only Position, leaves only
  // Parent, Next and Prev. List heads use only Next.
  struct TNodeLinks {
    uint16_t Parent;    // internal node or leaf: its parent, 0 when not in the tree; entry 0 is
                        // the sentinel of child searches
    uint16_t Next;      // next child in the same hash list; list head: the first child; free
                        // internal node: the next free one; replaced leaf: the leaf replacing it
    uint16_t Prev;      // previous child in the list, or the number of the list head
    uint16_t Position;  // internal node: a position of its string, bit 15 the percolation mark;
                        // roots keep 0
  };
  // The shape of an internal node or root.
  struct TNodeShape {
    uint16_t ChildXor;   // the numbers of its children xor-ed together: its last child once only
                         // one is left
    uint8_t Level;       // length of its string (roots 1)
    uint8_t ChildCount;  // number of children, modulo 256
  };

  uint8_t DictText[kDictTextSize + kTextPadding] = {};  // previous window, window being coded,
                                                      // look-ahead; padding read by comparisons
  TNodeLinks Node[kChainCount] = {};  // links of every node, leaf and list head
  TNodeShape Shape[kNodeCount] = {};  // internal nodes and roots
};

}  // namespace method4

}  // namespace codecs
