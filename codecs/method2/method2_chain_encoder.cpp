// The fast method-2 encoders.
//
// Match finding: the next three bytes of every position (a match's least) are hashed into a table
// of chain heads; each position links to the previous position of its hash in a chain kept for
// one window, so a search walks the earlier positions that likely begin with the same bytes,
// nearest first, tries at most `depth` of them and stops at a match of the longest length. A
// candidate is looked at only when its first three bytes and the byte that would make it longer
// than the best so far agree; its length is then extended a word at a time. Of equally long
// matches the nearest is kept, as the default encoder keeps it. Positions are searched before
// they are linked, so that a chain never meets the slot its own position has just overwritten.
//
// Matches reach back at most as far as the default encoder's (the window less its look-ahead),
// and only into the input itself, never into the spaces the window starts with.
//
// Parsing: greedy or one-step lazy, by the loop both methods' fast encoders share
// (codecs/common/lazy_matching.h).
#include "codecs/method2/method2_chain_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "codecs/common/common_length.h"
#include "codecs/common/lazy_matching.h"
#include "codecs/common/sliding_input.h"
#include "codecs/method2/method2_bit_io.h"
#include "codecs/method2/method2_model.h"
#include "codecs/method2/method2_symbol_io.h"

namespace codecs {

namespace method2 {

namespace {

constexpr int kHashBits = 13;                      // chain heads: 2^kHashBits
constexpr int kChainSlots = kRingSize;              // chain links, one per position modulo this
constexpr int kMaxDistance = kRingSize - kLookAheadSize;  // the farthest match the default encoder sends
constexpr int kChunkSize = 1 << 16;                // bytes read between two slides of the input
constexpr int32_t kNoPosition = -(1 << 20);        // an empty chain link: never within the window
constexpr uint32_t kThreeBytes = 0xFFFFFF;         // the hashed bytes of a little-endian word

using codecs::TFoundMatch;

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  return v;
}

inline uint32_t HashOf(const uint8_t* p) { return ((Load32(p) & kThreeBytes) * 0x9E3779B1u) >> (32 - kHashBits); }

class TChainEncoder {
 public:
  TChainEncoder(TCoderStream& io, const TChainSearch& search)
      : search_(search),
        input_(io, kMaxDistance, kChunkSize, kLookAheadSize),
        bits_(io),
        head_(new int32_t[1 << kHashBits]),
        prev_(new int32_t[kChainSlots]) {
    std::fill(head_.get(), head_.get() + (1 << kHashBits), kNoPosition);
    std::fill(prev_.get(), prev_.get() + kChainSlots, kNoPosition);
    model_.InitModel();
  }

  void Run();

  // The match finder of the parsing loop: searches the longest match at p (at most maxLength
  // bytes), then links p into its chain.
  TFoundMatch FindAndLink(int32_t p, int maxLength);
  // Links p into its chain without a search.
  void Link(int32_t p) {
    int32_t& head = head_[HashOf(input_.At(p))];
    prev_[p & (kChainSlots - 1)] = head;
    head = p;
  }
  // The symbol sink of the parsing loop.
  void Literal(uint8_t byte) { WriteSymbol(bits_, model_, byte); }
  void Match(TFoundMatch m) {
    WriteSymbol(bits_, model_, m.length + kMatchSymbolBase);
    WriteDistance(bits_, m.distance - 1);
  }

 private:

  TChainSearch search_;
  codecs::TSlidingInput input_;
  TBitWriter bits_;
  TMethod2Model model_;               // the adaptive code of literals and match lengths
  std::unique_ptr<int32_t[]> head_;   // per hash: the last position linked, or kNoPosition
  std::unique_ptr<int32_t[]> prev_;   // per position modulo kChainSlots: the previous one of its hash
};

inline TFoundMatch TChainEncoder::FindAndLink(int32_t p, int maxLength) {
  const uint8_t* const s = input_.At(p);
  int32_t& head = head_[HashOf(s)];
  int32_t cand = head;
  TFoundMatch best{kMinMatchLength - 1, 0};
  const uint32_t first = Load32(s) & kThreeBytes;
  for (int depth = search_.depth; depth > 0 && p - cand <= kMaxDistance; --depth) {
    const uint8_t* const c = input_.At(cand);
    if (c[best.length] == s[best.length] && (Load32(c) & kThreeBytes) == first) {
      const int length = codecs::CommonLength(c, s, kMinMatchLength, maxLength);
      if (length > best.length) {
        best = {length, p - cand};
        if (length >= maxLength) break;
      }
    }
    cand = prev_[cand & (kChainSlots - 1)];
  }
  prev_[p & (kChainSlots - 1)] = head;
  head = p;
  return best;
}

void TChainEncoder::Run() {
  input_.Load(0);
  if (input_.End() == 0) return;
  codecs::ParseLazily(input_, {kMinMatchLength, kLookAheadSize, search_.lazy, search_.lazyLength}, *this, *this);
  bits_.FlushCode();
}

}  // namespace

void CompressWithChains(TCoderStream& io, const TChainSearch& search) {
  TChainEncoder encoder(io, search);
  encoder.Run();
}

}  // namespace method2

}  // namespace codecs
