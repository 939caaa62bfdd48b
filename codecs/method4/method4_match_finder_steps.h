// The method-4 match finder's steps through the tree (see method4_match_finder.h), inline so
// that the compressor's loop runs them without a call per item.
//
// Vocabulary of the steps:
// - pos, the coding position: the position being entered; it is also the number of the leaf that
//   leaves the window as pos enters (the position 8192 places back had that leaf number before
//   the last slide).
// - A position as a node stores it ("stored"): a leaf number, 8192..16383. A stored position at
//   or after pos stands for the position 8192 lower (it was stored before the last slide), so a
//   stored position is read through Unslid and written through LeafNumber.
// - An edge runs from a parent down to a child, an internal node or a leaf; the child's string is
//   Shape[child].Level bytes long (a leaf's runs on to kMaxMatch).
// - The percolation mark on an internal node's Position: the position is newer than the one its
//   parent stores and has still to be passed up; a later visit passes it one level further.
#pragma once

#include "codecs/common/common_length.h"
#include "codecs/method4/method4_match_finder.h"

namespace codecs {

namespace method4 {

// The position that a stored position stands for, seen from the coding position curPos: a stored
// position at or after curPos was stored before the last slide and stands for the one 8192 lower
// (in the first window of the buffer). The result lies in [curPos - 8192, curPos).
inline int Unslid(int position, int curPos) {
  return position >= curPos ? position - kDictionarySize : position;
}

// The leaf number of a position in [curPos - 8192, curPos), which is also how a node stores it:
// Unslid's inverse. A position in the second window (8192..16383) is its own leaf number; one in
// the first window (0..8191, before the last slide) gets 8192 added, which lands at or after
// curPos, where Unslid reads it back. Positions stay below 16384, so or-ing in kDictionarySize adds
// it exactly when the position is below 8192.
inline int LeafNumber(int position) { return position | kDictionarySize; }

// Puts node `to` into the list place of node `from` without a search: from's neighbours, or the
// list head when `from` comes first, link to `to` instead. `from` keeps its stale links; the
// caller sets to's parent.
inline void TMatchFinder::TakeListPlace(int from, int to) {
  const int before = Node[from].Prev;
  const int after = Node[from].Next;
  Node[before].Next = static_cast<uint16_t>(to);
  Node[to].Prev = static_cast<uint16_t>(before);
  Node[to].Next = static_cast<uint16_t>(after);
  Node[after].Prev = static_cast<uint16_t>(to);
}

// Takes a node out of its child list; its parent's shape is the caller's to update.
inline void TMatchFinder::Unlink(int node) {
  const int before = Node[node].Prev;
  const int after = Node[node].Next;
  Node[before].Next = static_cast<uint16_t>(after);
  Node[after].Prev = static_cast<uint16_t>(before);
}

// The child of `parent` whose edge begins with firstByte, or 0 when there is none. The list of
// its hash value also holds children of other nodes; node 0 ends every list, and its Parent is
// set to `parent` first, so the search stops there at the latest and needs no end test.
inline uint16_t TMatchFinder::FindChild(int parent, int firstByte) {
  int child = Node[Hash(parent, firstByte)].Next;
  Node[0].Parent = static_cast<uint16_t>(parent);
  while (Node[child].Parent != parent) child = Node[child].Next;
  return static_cast<uint16_t>(child);
}

// Hangs `child` under `parent` on an edge beginning with firstByte: it goes to the front of the
// list of that hash value, and the parent counts it and xors its number in.
inline void TMatchFinder::AttachChild(int parent, int firstByte, int child) {
  const int head = Hash(parent, firstByte);
  const int oldFirst = Node[head].Next;
  Node[head].Next = static_cast<uint16_t>(child);
  Node[child].Next = static_cast<uint16_t>(oldFirst);
  Node[oldFirst].Prev = static_cast<uint16_t>(child);
  Node[child].Prev = static_cast<uint16_t>(head);
  Node[child].Parent = static_cast<uint16_t>(parent);
  ++Shape[parent].ChildCount;
  Shape[parent].ChildXor ^= static_cast<uint16_t>(child);
}

// The string at pos parts from the edge above `old` after len bytes (the edge's string was read
// at matchPos): a fresh internal node of level len takes old's place under its parent, and both
// old and the new leaf pos hang from it, each on the byte where they differ. The fresh node
// stores pos, the newest position through it.
[[gnu::always_inline]] inline void TMatchFinder::SplitNode(int old, int pos, int len, int matchPos) {
  const int fresh = FreeNode;
  FreeNode = Node[fresh].Next;
  TakeListPlace(old, fresh);
  const int parent = Node[old].Parent;
  Shape[parent].ChildXor ^= static_cast<uint16_t>(old ^ fresh);  // old's number out, fresh's in
  Node[fresh].Parent = static_cast<uint16_t>(parent);
  Node[fresh].Position = static_cast<uint16_t>(pos);
  Shape[fresh] = {0, static_cast<uint8_t>(len), 0};
  AttachChild(fresh, DictText[matchPos + len], old);
  AttachChild(fresh, DictText[pos + len], pos);
}

// Enters pos into the tree and finds its longest match on the way down.
//
// Step 1, where to start. After a match of len >= 4 at found.pos, the string at pos matches at
// least len - 1 bytes at found.pos + 1, so the walk starts on the path to that position's leaf,
// at the highest node whose string is at least len - 1 long: pos passes whole through every node
// above it. Otherwise the walk starts at the root of pos's first byte and its child on the second.
//
// Step 2, the walk. Each child's string is compared with pos's from the length already known to
// match: a shorter common length splits the edge there (SplitNode) and ends the walk; a node
// matched whole stores pos and the walk goes on to its child on the next byte, or pos hangs
// there as a new leaf when it has none. The match found is the one compared last.
//
// Step 3, a match of kMaxMatch bytes ends at a leaf: the strings are equal as far as the finder
// looks, so the new leaf takes the old one's place and the old one points to it (a later walk
// that starts from the old leaf follows that pointer).
[[gnu::always_inline]] inline void TMatchFinder::Insert(int pos, TMatch& found) {
  int len = found.len;  // bytes known to match at the child being compared
  int parent;           // the node above the edge being walked
  int child;            // the node below it: an internal node, or a leaf
  if (len >= 4) {
    len = len - 1;
    child = LeafNumber(found.pos + 1);
    while (Node[child].Parent == 0) child = Node[child].Next;  // leaves replaced by newer ones
    parent = Node[child].Parent;
    while (Shape[parent].Level >= len) {
      child = parent;
      parent = Node[parent].Parent;
    }
    // The walk does not pass parent and its ancestors, so they learn of pos here: from parent
    // up, each marked node stores pos unmarked (the position it was to pass up is older) and the
    // first unmarked one below the roots stores pos with the mark, to pass it up on a later visit.
    int ancestor = parent;
    while (Node[ancestor].Position & kPercolateMark) {
      Node[ancestor].Position = static_cast<uint16_t>(pos);
      ancestor = Node[ancestor].Parent;
    }
    if (ancestor < kRootBase) Node[ancestor].Position = static_cast<uint16_t>(pos | kPercolateMark);
  } else {
    parent = kRootBase + DictText[pos];
    const int secondByte = DictText[pos + 1];
    child = FindChild(parent, secondByte);
    if (child == 0) {
      AttachChild(parent, secondByte, pos);
      found.len = 1;
      return;
    }
    len = 2;
  }

  const uint8_t* const text = DictText + pos;
  for (;;) {
    int limit;     // the length of child's string
    int matchPos;  // where child's string can be read
    if (child >= kLeafBase) {
      limit = kMaxMatch;
      matchPos = child;
    } else {
      limit = Shape[child].Level;
      matchPos = Node[child].Position & ~kPercolateMark;
    }
    matchPos = Unslid(matchPos, pos);
    len = codecs::CommonLength(text, DictText + matchPos, len, limit);
    found = {len, matchPos};
    if (len < limit) {
      SplitNode(child, pos, len, matchPos);
      return;
    }
    if (len == kMaxMatch) break;
    Node[child].Position = static_cast<uint16_t>(pos);  // unmarked: the nodes above hold pos
    parent = child;
    const int nextByte = text[len];
    child = FindChild(parent, nextByte);
    if (child == 0) {
      AttachChild(parent, nextByte, pos);
      return;
    }
    ++len;  // the edge's first byte is nextByte
  }

  // Step 3: leaf `child` matched kMaxMatch bytes.
  TakeListPlace(child, pos);
  Node[pos].Parent = static_cast<uint16_t>(parent);
  Shape[parent].ChildXor ^= static_cast<uint16_t>(child ^ pos);  // child's number out, pos's in
  Node[child].Parent = 0;
  Node[child].Next = static_cast<uint16_t>(pos);
}

// Removes the leaf numbered pos, the position leaving the window, when it is in the tree (a leaf
// replaced by a newer one, or never entered, has no parent). A parent below the roots left with
// a single child goes too.
[[gnu::always_inline]] inline void TMatchFinder::DeletePosition(int pos) {
  if (Node[pos].Parent == 0) return;
  Unlink(pos);
  const int parentNode = Node[pos].Parent;
  Node[pos].Parent = 0;
  TNodeShape& parent = Shape[parentNode];
  --parent.ChildCount;
  parent.ChildXor ^= static_cast<uint16_t>(pos);  // the xor now names the other children
  if (parentNode < kRootBase && parent.ChildCount <= 1) RemoveNode(parentNode, pos);
}

// Removes internal node `node`, left with one child, and lets the child take its place.
//
// Step 1: node's position, or a newer one still waiting in marked ancestors, is passed up to the
// first ancestor that is not marked, so that no ancestor loses the newest position through it.
// The positions are compared unslid (newer is larger) and stored again through LeafNumber; the
// marked ancestors passed are left unmarked, the first unmarked one below the roots gets the
// newest with the mark.
//
// Step 2: the remaining child, the xor of the children's numbers, takes node's list place and
// parent; node returns to the free list.
[[gnu::always_inline]] inline void TMatchFinder::RemoveNode(int node, int pos) {
  const int parent = Node[node].Parent;
  int newest = Unslid(Node[node].Position & ~kPercolateMark, pos);  // unslid
  int ancestor = parent;
  int stored;  // the ancestor's Position as stored, then unslid
  while ((stored = Node[ancestor].Position) & kPercolateMark) {
    stored = Unslid(stored & ~kPercolateMark, pos);
    if (stored > newest) newest = stored;
    Node[ancestor].Position = static_cast<uint16_t>(LeafNumber(newest));
    ancestor = Node[ancestor].Parent;
  }
  if (ancestor < kRootBase) {
    stored = Unslid(stored, pos);
    if (stored > newest) newest = stored;
    Node[ancestor].Position = static_cast<uint16_t>(LeafNumber(newest) | kPercolateMark);
  }

  // Step 2.
  const int child = Shape[node].ChildXor;
  Unlink(child);
  TakeListPlace(node, child);
  Node[child].Parent = static_cast<uint16_t>(parent);
  Shape[parent].ChildXor ^= static_cast<uint16_t>(node ^ child);  // node's number out, child's in
  Node[node].Parent = 0;
  Node[node].Next = FreeNode;
  FreeNode = static_cast<uint16_t>(node);
}

// Moves the coding position on by count (1 or more): at the end of the second window the buffer
// slides first; then the leaf leaving the window is deleted and the new position entered. The
// coding position and the match stay in locals for the whole loop and are stored back once.
[[gnu::always_inline]] inline void TMatchFinder::Advance(int count) {
  int pos = CurPos;
  TMatch found = {MatchLen, MatchPos};
  BytesLeft = static_cast<int16_t>(BytesLeft - count);
  do {
    if (++pos == kSlidePosition) {
      SlideText();
      pos = CurPos;
    }
    DeletePosition(pos);
    Insert(pos, found);
  } while (--count > 0);
  CurPos = static_cast<uint16_t>(pos);
  MatchLen = static_cast<uint16_t>(found.len);
  MatchPos = static_cast<uint16_t>(found.pos);
}

}  // namespace method4

}  // namespace codecs
