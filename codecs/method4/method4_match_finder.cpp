// The method-4 match finder: a suffix tree over a sliding 8 KB window (see method4_match_finder.h).
#include "codecs/method4/method4_match_finder.h"

#include <algorithm>
#include <cstring>

#include "codecs/common/window_fill.h"
#include "codecs/method4/method4_match_finder_steps.h"

namespace codecs {

namespace method4 {

namespace {

constexpr int kLastInternalNode = kDictionarySize - 1;

}  // namespace

void TMatchFinder::InitDictionary() {
  for (int c = 0; c < 256; ++c) {
    Shape[kRootBase + c].Level = 1;
    Node[kRootBase + c].Position = 0;
    Shape[kRootBase + c].ChildXor = 0;
  }
  for (int leaf = kLeafBase; leaf < kLinkedCount; ++leaf) Node[leaf].Parent = 0;
  for (int i = 1; i < kLastInternalNode; ++i) Node[i].Next = static_cast<uint16_t>(i + 1);
  Node[kLastInternalNode].Next = 0;
  FreeNode = 1;
  for (int head = kHashBase; head < kChainCount; ++head) Node[head].Next = 0;
}

void TMatchFinder::FillDictText() {
  CurPos = kFirstCodedPosition;
  int bytesRead = 0;
  for (int i = kFirstCodedPosition; i < kDictTextSize; ++i) {
    const uint8_t b = io.GetByte();
    if (io.EndOfInput()) {
      DictText[i] = codecs::kWindowFillByte;  // stands for the bytes after the end of the input
    } else {
      DictText[i] = b;
      ++bytesRead;
    }
  }
  BytesLeft = static_cast<int16_t>(bytesRead);
}

void TMatchFinder::InsertPosition() {
  TMatch found = {MatchLen, MatchPos};
  Insert(CurPos, found);
  MatchLen = static_cast<uint16_t>(found.len);
  MatchPos = static_cast<uint16_t>(found.pos);
}

void TMatchFinder::AdvancePosition() { Advance(1); }

void TMatchFinder::SlideText() {
  std::memmove(DictText, DictText + kDictionarySize, kDictionarySize + kMaxMatch);
  // The bytes already loaded are copied as a whole; GetByte refills, and tells the end.
  int i = kFirstCodedPosition;
  while (i < kDictTextSize) {
    if (const int loaded = std::min(io.InputAvailable(), kDictTextSize - i); loaded > 0) {
      std::memcpy(DictText + i, io.InputCursor(), static_cast<size_t>(loaded));
      io.SkipInput(loaded);
      i += loaded;
      continue;
    }
    DictText[i] = io.GetByte();
    if (io.EndOfInput()) break;
    ++i;
  }
  BytesLeft = static_cast<int16_t>(BytesLeft + i - kFirstCodedPosition);
  CurPos = kDictionarySize;
}

}  // namespace method4

}  // namespace codecs
