// Method 2: insertion into and removal from the match finder's search trees, keeping every
// node's shared-prefix length with its parent exact as nodes move.
#include "codecs/method2/method2_match_finder.h"

namespace codecs {

namespace method2 {

namespace {

// Distance value of a match at ring position r copying from position p.
inline int DistanceValue(int r, int p) { return ((r - p) & kRingMask) - 1; }

}  // namespace

void TMethod2MatchFinder::ClearTrees() {
  for (int i = kFirstRoot; i < kFirstRoot + kRootCount; ++i) LargerChild[i] = kNilNode;
  for (int i = 0; i < kRingSize; ++i) ParentNode[i] = kNilNode;
}

int TMethod2MatchFinder::RootOf(int r) const {
  int h = RingText[r + 1] ^ RingText[r + 2];
  h = (h ^ (h >> 4)) & 15;
  return kFirstRoot + RingText[r] + 256 * h;
}

void TMethod2MatchFinder::InsertString(int r) {
  SmallerChild[r] = LargerChild[r] = kNilNode;
  int p = RootOf(r);
  int cmp = 1;
  int i = 1;  // bytes the new string shares with p (all strings of a tree share the first)
  BestLength = 0;
  const uint8_t* key = &RingText[r];
  for (;;) {
    const int q = cmp >= 0 ? LargerChild[p] : SmallerChild[p];
    if (q == kNilNode) {
      if (cmp >= 0)
        LargerChild[p] = static_cast<uint16_t>(r);
      else
        SmallerChild[p] = static_cast<uint16_t>(r);
      ParentNode[r] = static_cast<uint16_t>(p);
      PrefixWithParent[r] = static_cast<uint8_t>(i);
      return;
    }
    p = q;
    const int f = PrefixWithParent[p];
    if (f < i) {
      // p left its parent's string earlier than the new string did: they differ at byte f.
      i = f;
      cmp = key[i] - RingText[p + i];
    } else if (f == i) {
      const uint8_t* other = &RingText[p];
      i = codecs::CommonLength(key, other, i, kLookAheadSize);
      cmp = i < kLookAheadSize ? key[i] - other[i] : 0;
    }
    // f > i: p follows its parent past the byte where the new string left it; i and cmp stand.
    if (i < kMinMatchLength) continue;
    if (i > BestLength) {
      BestDistance = static_cast<uint16_t>(DistanceValue(r, p));
      BestLength = i;
      if (i >= kLookAheadSize) break;
    } else if (i == BestLength && DistanceValue(r, p) < BestDistance) {
      BestDistance = static_cast<uint16_t>(DistanceValue(r, p));
    }
  }
  // p holds the same 60 bytes as r: r takes its place.
  PrefixWithParent[r] = PrefixWithParent[p];
  ParentNode[r] = ParentNode[p];
  SmallerChild[r] = SmallerChild[p];
  LargerChild[r] = LargerChild[p];
  ParentNode[SmallerChild[p]] = static_cast<uint16_t>(r);
  ParentNode[LargerChild[p]] = static_cast<uint16_t>(r);
  ReplaceChild(ParentNode[p], p, r);
  ParentNode[p] = kNilNode;
}

void TMethod2MatchFinder::ReplaceChild(int parent, int old, int replacement) {
  if (LargerChild[parent] == old)
    LargerChild[parent] = static_cast<uint16_t>(replacement);
  else
    SmallerChild[parent] = static_cast<uint16_t>(replacement);
}

void TMethod2MatchFinder::PrefixFrom(int k, int b, int x) {
  if (b >= kRingSize) {
    PrefixWithParent[x] = 1;
    return;
  }
  PrefixWithParent[x] = static_cast<uint8_t>(codecs::CommonLength(RingText + b, RingText + x, k, kLookAheadSize));
}

void TMethod2MatchFinder::LiftPrefix(int a, int d, int x) {
  const int sd = PrefixWithParent[d];
  const int sx = PrefixWithParent[x];
  if (sd == sx)
    PrefixFrom(sd, a, x);
  else if (sd < sx)
    PrefixWithParent[x] = static_cast<uint8_t>(sd);
}

void TMethod2MatchFinder::RemoveString(int p) {
  if (ParentNode[p] == kNilNode) return;
  int q;
  if (LargerChild[p] == kNilNode) {
    q = SmallerChild[p];
    if (q != kNilNode) LiftPrefix(ParentNode[p], p, q);
  } else if (SmallerChild[p] == kNilNode) {
    q = LargerChild[p];
    LiftPrefix(ParentNode[p], p, q);
  } else {
    // Both children: p's predecessor q (the largest string below its smaller child) takes its place.
    q = SmallerChild[p];
    if (LargerChild[q] != kNilNode) {
      do q = LargerChild[q];
      while (LargerChild[q] != kNilNode);
      const int lifted = SmallerChild[q];
      if (lifted != kNilNode) LiftPrefix(ParentNode[q], q, lifted);
      PrefixFrom(1, q, SmallerChild[p]);
      LargerChild[ParentNode[q]] = static_cast<uint16_t>(lifted);
      ParentNode[lifted] = ParentNode[q];
      SmallerChild[q] = SmallerChild[p];
      ParentNode[SmallerChild[p]] = static_cast<uint16_t>(q);
    }
    PrefixFrom(1, ParentNode[p], q);
    PrefixFrom(1, q, LargerChild[p]);
    LargerChild[q] = LargerChild[p];
    ParentNode[LargerChild[p]] = static_cast<uint16_t>(q);
  }
  ParentNode[q] = ParentNode[p];
  ReplaceChild(ParentNode[p], p, q);
  ParentNode[p] = kNilNode;
}

}  // namespace method2

}  // namespace codecs
