// The method-4 match finder's steps through the tree (see method4_match_finder.h), inline so
// that the compressor's loop runs them without a call per item.
#pragma once

#include "codecs/common/common_length.h"
#include "codecs/method4/method4_match_finder.h"

namespace method4 {

// A stored position at or after the coding position was stored before the last slide.
inline int Unslid(int position, int curPos) {
  return position >= curPos ? position - DictionarySize : position;
}

inline void TMatchFinder::TakeListPlace(int from, int to) {
  const int before = Node[from].Prev;
  const int after = Node[from].Next;
  Node[before].Next = static_cast<uint16_t>(to);
  Node[to].Prev = static_cast<uint16_t>(before);
  Node[to].Next = static_cast<uint16_t>(after);
  Node[after].Prev = static_cast<uint16_t>(to);
}

inline void TMatchFinder::Unlink(int r) {
  const int before = Node[r].Prev;
  const int after = Node[r].Next;
  Node[before].Next = static_cast<uint16_t>(after);
  Node[after].Prev = static_cast<uint16_t>(before);
}

inline uint16_t TMatchFinder::FindChild(int q, int c) {
  int r = Node[Hash(q, c)].Next;
  Node[0].Parent = static_cast<uint16_t>(q);  // sentinel: the search ends at node 0 at the latest
  while (Node[r].Parent != q) r = Node[r].Next;
  return static_cast<uint16_t>(r);
}

inline void TMatchFinder::AttachChild(int q, int c, int r) {
  const int h = Hash(q, c);
  const int first = Node[h].Next;
  Node[h].Next = static_cast<uint16_t>(r);
  Node[r].Next = static_cast<uint16_t>(first);
  Node[first].Prev = static_cast<uint16_t>(r);
  Node[r].Prev = static_cast<uint16_t>(h);
  Node[r].Parent = static_cast<uint16_t>(q);
  ++Shape[q].ChildCount;
  Shape[q].ChildXor ^= static_cast<uint16_t>(r);
}

[[gnu::always_inline]] inline void TMatchFinder::SplitNode(int old, int pos, int len, int matchPos) {
  const int fresh = FreeNode;
  FreeNode = Node[fresh].Next;
  TakeListPlace(old, fresh);
  const int parent = Node[old].Parent;
  Shape[parent].ChildXor ^= static_cast<uint16_t>(old ^ fresh);
  Node[fresh].Parent = static_cast<uint16_t>(parent);
  Node[fresh].Position = static_cast<uint16_t>(pos);
  Shape[fresh] = {0, static_cast<uint8_t>(len), 0};
  AttachChild(fresh, DictText[matchPos + len], old);
  AttachChild(fresh, DictText[pos + len], pos);
}

[[gnu::always_inline]] inline void TMatchFinder::Insert(int pos, TMatch& found) {
  int len = found.len;
  int q;
  int r;
  if (len >= 4) {
    // This position matches at least len - 1 bytes at found.pos + 1: start from the highest
    // node on that leaf's path whose string is at least that long.
    len = len - 1;
    r = (found.pos + 1) | LeafBase;
    while (Node[r].Parent == 0) r = Node[r].Next;  // follows leaves replaced by newer ones
    q = Node[r].Parent;
    while (Shape[q].Level >= len) {
      r = q;
      q = Node[q].Parent;
    }
    // q gets this position now, its ancestors lazily.
    int t = q;
    while (Node[t].Position & PercolateMark) {
      Node[t].Position = static_cast<uint16_t>(pos);
      t = Node[t].Parent;
    }
    if (t < RootBase) Node[t].Position = static_cast<uint16_t>(pos | PercolateMark);
  } else {
    q = RootBase + DictText[pos];
    const int c = DictText[pos + 1];
    r = FindChild(q, c);
    if (r == 0) {
      AttachChild(q, c, pos);
      found.len = 1;
      return;
    }
    len = 2;
  }

  const uint8_t* const text = DictText + pos;
  for (;;) {
    int limit;
    int matchPos;
    if (r >= LeafBase) {
      limit = MaxMatch;
      matchPos = r;
    } else {
      limit = Shape[r].Level;
      matchPos = Node[r].Position & ~PercolateMark;
    }
    matchPos = Unslid(matchPos, pos);
    len = codecs::CommonLength(text, DictText + matchPos, len, limit);
    found = {len, matchPos};
    if (len < limit) {
      SplitNode(r, pos, len, matchPos);
      return;
    }
    if (len == MaxMatch) break;
    Node[r].Position = static_cast<uint16_t>(pos);
    q = r;
    const int c = text[len];
    r = FindChild(q, c);
    if (r == 0) {
      AttachChild(q, c, pos);
      return;
    }
    ++len;
  }

  // A full-length match with leaf r: the new leaf takes its place; the old one points to it.
  TakeListPlace(r, pos);
  Node[pos].Parent = static_cast<uint16_t>(q);
  Shape[q].ChildXor ^= static_cast<uint16_t>(r ^ pos);
  Node[r].Parent = 0;
  Node[r].Next = static_cast<uint16_t>(pos);
}

[[gnu::always_inline]] inline void TMatchFinder::DeletePosition(int pos) {
  if (Node[pos].Parent == 0) return;
  Unlink(pos);
  const int r = Node[pos].Parent;
  Node[pos].Parent = 0;
  TNodeShape& parent = Shape[r];
  --parent.ChildCount;
  parent.ChildXor ^= static_cast<uint16_t>(pos);
  if (r < RootBase && parent.ChildCount <= 1) RemoveNode(r, pos);
}

[[gnu::always_inline]] inline void TMatchFinder::RemoveNode(int r, int pos) {
  // Its position, or a newer one still waiting in marked ancestors, is passed up to the first
  // ancestor that is not marked.
  const int parent = Node[r].Parent;
  int s = Unslid(Node[r].Position & ~PercolateMark, pos);
  int q = parent;
  int u;
  while ((u = Node[q].Position) & PercolateMark) {
    u = Unslid(u & ~PercolateMark, pos);
    if (u > s) s = u;
    Node[q].Position = static_cast<uint16_t>(s | DictionarySize);
    q = Node[q].Parent;
  }
  if (q < RootBase) {
    u = Unslid(u, pos);
    if (u > s) s = u;
    Node[q].Position = static_cast<uint16_t>(s | DictionarySize | PercolateMark);
  }

  // The remaining child takes r's place; r returns to the free list.
  const int child = Shape[r].ChildXor;
  Unlink(child);
  TakeListPlace(r, child);
  Node[child].Parent = static_cast<uint16_t>(parent);
  Shape[parent].ChildXor ^= static_cast<uint16_t>(r ^ child);
  Node[r].Parent = 0;
  Node[r].Next = FreeNode;
  FreeNode = static_cast<uint16_t>(r);
}

[[gnu::always_inline]] inline void TMatchFinder::Advance(int count) {
  // The coding position and the match live in locals for the whole loop.
  int pos = CurPos;
  TMatch found = {MatchLen, MatchPos};
  BytesLeft = static_cast<int16_t>(BytesLeft - count);
  do {
    if (++pos == SlidePosition) {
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
