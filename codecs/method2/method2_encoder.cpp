// Method 2 compressor.
//
// The window starts with 4036 spaces, and the first 60 input bytes fill the look-ahead behind
// them. At each step the match finder has just entered the string at the coding position r:
// its longest match, if at least three bytes long, is sent as a length symbol and a distance,
// otherwise the byte at r is sent as a literal. The window then slides by as many bytes as
// were coded: for each one the oldest position s leaves its tree, a new input byte takes its
// place (and its copy behind the ring, for the first 59 positions), and the next position
// enters. Symbols are sent with the adaptive Huffman code, updated after each one.
#include <cstring>
#include <memory>

#include "codecs/common/window_fill.h"
#include "codecs/method2/method2.h"
#include "codecs/method2/method2_bit_io.h"
#include "codecs/method2/method2_match_finder.h"
#include "codecs/method2/method2_model.h"
#include "codecs/method2/method2_symbol_io.h"

namespace codecs {

namespace method2 {

namespace {

// The working memory of one compressor run.
struct TEncoderWork {
  TMethod2Model model;         // the adaptive code of literals and match lengths
  TMethod2MatchFinder finder;  // the window and its search trees
};

void Encode(TCoderStream& io, TEncoderWork& work) {
  TMethod2Model& model = work.model;
  TMethod2MatchFinder& finder = work.finder;
  TBitWriter bits(io);
  uint8_t* ring = finder.RingText;
  std::memset(ring, codecs::kWindowFillByte, kRingStart);
  // The look-ahead tail, the copy behind the ring and the comparison's padding are cleared, so
  // that the output depends on the input alone where a short input leaves them unwritten.
  std::memset(ring + kRingStart, 0, sizeof finder.RingText - kRingStart);
  finder.ClearTrees();
  model.InitModel();

  int s = 0;
  int r = kRingStart;
  int len = 0;
  while (len < kLookAheadSize) {
    const uint8_t c = io.GetByte();
    if (io.EndOfInput()) break;
    ring[r + len] = c;
    ++len;
  }
  if (len == 0) return;
  for (int k = 1; k <= kLookAheadSize; ++k) finder.InsertString(r - k);
  finder.InsertString(r);

  while (len > 0) {
    if (finder.BestLength > len) finder.BestLength = len;
    if (finder.BestLength < kMinMatchLength) {
      finder.BestLength = 1;
      WriteSymbol(bits, model, ring[r]);
    } else {
      WriteSymbol(bits, model, finder.BestLength + kMatchSymbolBase);
      WriteDistance(bits, finder.BestDistance);
    }
    const int last = finder.BestLength;
    int i = 0;
    for (; i < last; ++i) {
      const uint8_t c = io.GetByte();
      if (io.EndOfInput()) break;
      finder.RemoveString(s);
      ring[s] = c;
      if (s < kLookAheadSize - 1) ring[s + kRingSize] = c;
      s = (s + 1) & kRingMask;
      r = (r + 1) & kRingMask;
      finder.InsertString(r);
    }
    // The input has ended: the window slides on without new bytes, the look-ahead shrinking.
    for (; i < last; ++i) {
      finder.RemoveString(s);
      s = (s + 1) & kRingMask;
      r = (r + 1) & kRingMask;
      if (--len > 0) finder.InsertString(r);
    }
  }
  bits.FlushCode();
}

}  // namespace

}  // namespace method2

void CompressMethod2(TCoderStream& io) {
  auto work = std::make_unique<method2::TEncoderWork>();
  method2::Encode(io, *work);
}

}  // namespace codecs
