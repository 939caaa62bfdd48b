// The method-4 match finder: a suffix tree over a sliding 8 KB window (see method4_match_finder.h).
#include "codecs/method4/method4_match_finder.h"

#include <cstring>

#include "codecs/common/window_fill.h"

namespace method4 {

namespace {

constexpr int LastInternalNode = DictionarySize - 1;

using TNodeLinks = TMatchFinder::TNodeLinks;

// Puts node `to` into the list place of node `from`; `from` keeps its stale links.
inline void TakeListPlace(TNodeLinks* node, int from, int to) {
  const int before = node[from].Prev;
  const int after = node[from].Next;
  node[before].Next = static_cast<uint16_t>(to);
  node[to].Prev = static_cast<uint16_t>(before);
  node[to].Next = static_cast<uint16_t>(after);
  node[after].Prev = static_cast<uint16_t>(to);
}

inline void Unlink(TNodeLinks* node, int r) {
  const int before = node[r].Prev;
  const int after = node[r].Next;
  node[before].Next = static_cast<uint16_t>(after);
  node[after].Prev = static_cast<uint16_t>(before);
}

// A stored position at or after the coding position was stored before the last slide.
inline int Unslid(int position, int curPos) {
  return position >= curPos ? position - DictionarySize : position;
}

}  // namespace

void TMatchFinder::InitDictionary() {
  for (int c = 0; c < 256; ++c) {
    NodeLevel[RootBase + c] = 1;
    Node[RootBase + c].Position = 0;
  }
  for (int leaf = LeafBase; leaf < LinkedCount; ++leaf) Node[leaf].Parent = 0;
  for (int i = 1; i < LastInternalNode; ++i) Node[i].Next = static_cast<uint16_t>(i + 1);
  Node[LastInternalNode].Next = 0;
  FreeNode = 1;
  for (int head = HashBase; head < ChainCount; ++head) Node[head].Next = 0;
}

void TMatchFinder::FillDictText() {
  CurPos = FirstCodedPosition;
  int bytesRead = 0;
  for (int i = FirstCodedPosition; i < DictTextSize; ++i) {
    const uint8_t b = io.GetByte();
    if (io.EndOfInput()) {
      DictText[i] = codecs::WindowFillByte;  // stands for the bytes after the end of the input
    } else {
      DictText[i] = b;
      ++bytesRead;
    }
  }
  BytesLeft = static_cast<int16_t>(bytesRead);
}

uint16_t TMatchFinder::FindChild(int q, int c) {
  int r = Node[Hash(q, c)].Next;
  Node[0].Parent = static_cast<uint16_t>(q);  // sentinel: the search ends at node 0 at the latest
  while (Node[r].Parent != q) r = Node[r].Next;
  return static_cast<uint16_t>(r);
}

void TMatchFinder::AttachChild(int q, int c, int r) {
  const int h = Hash(q, c);
  const int first = Node[h].Next;
  Node[h].Next = static_cast<uint16_t>(r);
  Node[r].Next = static_cast<uint16_t>(first);
  Node[first].Prev = static_cast<uint16_t>(r);
  Node[r].Prev = static_cast<uint16_t>(h);
  Node[r].Parent = static_cast<uint16_t>(q);
  ++ChildCount[q];
}

void TMatchFinder::SplitNode(int old) {
  const int fresh = FreeNode;
  FreeNode = Node[fresh].Next;
  ChildCount[fresh] = 0;
  TakeListPlace(Node, old, fresh);
  Node[fresh].Parent = Node[old].Parent;
  NodeLevel[fresh] = static_cast<uint8_t>(MatchLen);
  Node[fresh].Position = CurPos;
  AttachChild(fresh, DictText[MatchPos + MatchLen], old);
  AttachChild(fresh, DictText[CurPos + MatchLen], CurPos);
}

void TMatchFinder::InsertPosition() {
  // Locals, so that stores into the tree need not reload the members.
  const int pos = CurPos;
  int len;
  int q;
  int r;
  if (MatchLen >= 4) {
    // This position matches at least MatchLen - 1 bytes at MatchPos + 1: start from the
    // highest node on that leaf's path whose string is at least that long.
    len = MatchLen - 1;
    r = (MatchPos + 1) | LeafBase;
    while (Node[r].Parent == 0) r = Node[r].Next;  // follows leaves replaced by newer ones
    q = Node[r].Parent;
    while (NodeLevel[q] >= len) {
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
      MatchLen = 1;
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
      limit = NodeLevel[r];
      matchPos = Node[r].Position & ~PercolateMark;
    }
    matchPos = Unslid(matchPos, pos);
    const uint8_t* const match = DictText + matchPos;
    while (len < limit && text[len] == match[len]) ++len;
    MatchPos = static_cast<uint16_t>(matchPos);
    MatchLen = static_cast<uint16_t>(len);
    if (len < limit) {
      SplitNode(r);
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
  TakeListPlace(Node, r, pos);
  Node[pos].Parent = static_cast<uint16_t>(q);
  Node[r].Parent = 0;
  Node[r].Next = static_cast<uint16_t>(pos);
}

void TMatchFinder::DeleteLeaf() {
  Unlink(Node, CurPos);
  const int r = Node[CurPos].Parent;
  Node[CurPos].Parent = 0;
  --ChildCount[r];
  if (r < RootBase && ChildCount[r] <= 1) RemoveNode(r);
}

void TMatchFinder::RemoveNode(int r) {
  // Its position, or a newer one still waiting in marked ancestors, is passed up to the first
  // ancestor that is not marked.
  const int t = Unslid(Node[r].Position & ~PercolateMark, CurPos);
  int s = t;
  int q = Node[r].Parent;
  int u;
  while ((u = Node[q].Position) & PercolateMark) {
    u = Unslid(u & ~PercolateMark, CurPos);
    if (u > s) s = u;
    Node[q].Position = static_cast<uint16_t>(s | DictionarySize);
    q = Node[q].Parent;
  }
  if (q < RootBase) {
    u = Unslid(u, CurPos);
    if (u > s) s = u;
    Node[q].Position = static_cast<uint16_t>(s | DictionarySize | PercolateMark);
  }

  // The remaining child takes r's place; r returns to the free list.
  const int child = FindChild(r, DictText[t + NodeLevel[r]]);
  Unlink(Node, child);
  TakeListPlace(Node, r, child);
  Node[child].Parent = Node[r].Parent;
  Node[r].Parent = 0;
  Node[r].Next = FreeNode;
  FreeNode = static_cast<uint16_t>(r);
}

void TMatchFinder::SlideText() {
  std::memmove(DictText, DictText + DictionarySize, DictionarySize + MaxMatch);
  int bytesRead = 0;
  for (int i = FirstCodedPosition; i < DictTextSize; ++i) {
    DictText[i] = io.GetByte();
    if (io.EndOfInput()) break;
    ++bytesRead;
  }
  BytesLeft = static_cast<int16_t>(BytesLeft + bytesRead);
  CurPos = DictionarySize;
}

}  // namespace method4
