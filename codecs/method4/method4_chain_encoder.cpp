// The fast method-4 encoders.
//
// Match finding: the next four bytes of every position are hashed into a table of chain heads;
// each position links to the previous position of its hash in a chain kept for one window, so a
// search walks the earlier positions that likely begin with the same four bytes, nearest first,
// tries at most `depth` of them, and stops early at a match of `niceLength`. A candidate is looked
// at only when its four first bytes and the byte that would make it longer than the best so far
// agree; its length is then extended a word at a time. Positions are searched before they are
// linked, so that a chain never meets the slot its own position has just overwritten.
//
// Parsing: greedy or one-step lazy, by the loop both methods' fast encoders share
// (codecs/common/lazy_matching.h).
//
// Blocks: a fixed number of items each, with codes built from their counts.
#include "codecs/method4/method4_chain_encoder.h"

#include <cstring>
#include <memory>
#include <vector>

#include "codecs/common/common_length.h"
#include "codecs/common/lazy_matching.h"
#include "codecs/common/sliding_input.h"

namespace codecs {

namespace method4 {

namespace {

constexpr int kHashBits = 15;                  // chain heads: 2^kHashBits
constexpr int kHashedBytes = 4;                // bytes of a position that choose its chain
constexpr int kChunkSize = 1 << 18;            // bytes read between two slides of the input
constexpr int kBlockItems = 1 << 15;           // items per block
constexpr int32_t kNoPosition = -(1 << 20);    // an empty chain link: never within a window

using codecs::TFoundMatch;

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline uint32_t HashOf(const uint8_t* p) { return (Load32(p) * 0x9E3779B1u) >> (32 - kHashBits); }

class TChainEncoder {
 public:
  TChainEncoder(TCoderStream& io, const TChainSearch& search, TWindowFormat format)
      : search_(search),
        windowSize_(format.Size()),
        windowMask_(format.Size() - 1),
        input_(io, format.Size(), kChunkSize, kMaxMatch),
        writer_(io, format),
        head_(new int32_t[1 << kHashBits]),
        prev_(new int32_t[static_cast<size_t>(format.Size())]),
        items_(kBlockItems) {
    std::fill(head_.get(), head_.get() + (1 << kHashBits), kNoPosition);
    std::fill(prev_.get(), prev_.get() + format.Size(), kNoPosition);
  }

  void Run();

  // The match finder of the parsing loop: searches the longest match at p (at most maxLength
  // bytes), then links p into its chain.
  TFoundMatch FindAndLink(int32_t p, int maxLength);
  // Links p into its chain without a search.
  void Link(int32_t p) {
    int32_t& head = head_[HashOf(input_.At(p))];
    prev_[p & windowMask_] = head;
    head = p;
  }
  // The item sink of the parsing loop.
  void Literal(uint8_t byte) { Emit(LiteralItem(byte)); }
  void Match(TFoundMatch m) { Emit(MatchItem(m.length, m.distance)); }

 private:
  void Emit(TItem item) {
    items_[itemCount_++] = item;
    if (itemCount_ == kBlockItems) {
      writer_.WriteBlock(items_.data(), itemCount_);
      itemCount_ = 0;
    }
  }

  TChainSearch search_;
  int windowSize_;                    // distances are 1..windowSize_
  int32_t windowMask_;                // windowSize_ - 1
  codecs::TSlidingInput input_;
  TMethod4BlockWriter writer_;
  std::unique_ptr<int32_t[]> head_;   // per hash: the last position linked, or kNoPosition
  std::unique_ptr<int32_t[]> prev_;   // per position modulo the window: the previous one of its hash
  std::vector<TItem> items_;          // the items of the open block
  int itemCount_ = 0;                 // how many
};

inline TFoundMatch TChainEncoder::FindAndLink(int32_t p, int maxLength) {
  const uint8_t* const s = input_.At(p);
  int32_t& head = head_[HashOf(s)];
  int32_t cand = head;
  TFoundMatch best{kMatchThreshold - 1, 0};
  const uint32_t first = Load32(s);
  const int from = std::min(kHashedBytes, maxLength);
  for (int depth = search_.depth; depth > 0 && static_cast<uint32_t>(p) - static_cast<uint32_t>(cand) <=
                                                       static_cast<uint32_t>(windowSize_);
       --depth) {
    const uint8_t* const c = input_.At(cand);
    if (c[best.length] == s[best.length] && Load32(c) == first) {
      const int length = codecs::CommonLength(c, s, from, maxLength);
      if (length > best.length) {
        best = {length, p - cand};
        if (length >= search_.niceLength || length >= maxLength) break;
      }
    }
    cand = prev_[cand & windowMask_];
  }
  prev_[p & windowMask_] = head;
  head = p;
  if (best.length > maxLength) best.length = maxLength;
  return best;
}

void TChainEncoder::Run() {
  input_.Load(0);
  if (input_.End() == 0) return;
  codecs::ParseLazily(input_, {kMatchThreshold, kMaxMatch, search_.lazy, search_.lazyLength}, *this, *this);
  if (itemCount_ > 0) writer_.WriteBlock(items_.data(), itemCount_);
  writer_.Finish();
}

}  // namespace

void CompressWithChains(TCoderStream& io, const TChainSearch& search, TWindowFormat format) {
  TChainEncoder encoder(io, search, format);
  encoder.Run();
}

}  // namespace method4

}  // namespace codecs
