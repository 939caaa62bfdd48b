// The method-4 match finder: a suffix tree over a sliding 8 KB window (see method4_match_finder.h).
#include "codecs/method4/method4_match_finder.h"

#include <algorithm>
#include <cstring>

#include "codecs/common/window_fill.h"
#include "codecs/method4/method4_match_finder_steps.h"

namespace method4 {

namespace {

constexpr int LastInternalNode = DictionarySize - 1;

}  // namespace

void TMatchFinder::InitDictionary() {
  for (int c = 0; c < 256; ++c) {
    Shape[RootBase + c].Level = 1;
    Node[RootBase + c].Position = 0;
    Shape[RootBase + c].ChildXor = 0;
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

void TMatchFinder::InsertPosition() {
  TMatch found = {MatchLen, MatchPos};
  Insert(CurPos, found);
  MatchLen = static_cast<uint16_t>(found.len);
  MatchPos = static_cast<uint16_t>(found.pos);
}

void TMatchFinder::AdvancePosition() { Advance(1); }

void TMatchFinder::SlideText() {
  std::memmove(DictText, DictText + DictionarySize, DictionarySize + MaxMatch);
  // The bytes already loaded are copied as a whole; GetByte refills, and tells the end.
  int i = FirstCodedPosition;
  while (i < DictTextSize) {
    if (const int loaded = std::min(io.InputAvailable(), DictTextSize - i); loaded > 0) {
      std::memcpy(DictText + i, io.InputCursor(), static_cast<size_t>(loaded));
      io.SkipInput(loaded);
      i += loaded;
      continue;
    }
    DictText[i] = io.GetByte();
    if (io.EndOfInput()) break;
    ++i;
  }
  BytesLeft = static_cast<int16_t>(BytesLeft + i - FirstCodedPosition);
  CurPos = DictionarySize;
}

}  // namespace method4
