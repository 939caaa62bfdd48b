// The smallest method-4 encoders.
//
// Match finding: a binary tree per hash of the next three bytes holds the positions of the last
// window, ordered by the strings that start there. Entering a position walks down from the root,
// comparing with each node visited (from the length both bounds of the walk already share, a word
// at a time), noting every match longer than the ones before, and re-hangs the nodes left and
// right of the new position as it goes, so the new position becomes the root. The walk ends at an
// empty link, after `depth` nodes, or at a match of `niceLength`; such a long match is taken as
// it is, and the positions it covers are entered into the tree without a search, each offered the
// rest of that match.
//
// Parsing: the input is parsed a stretch at a time. Every position's matches are found first.
// Then each pass finds the cheapest path of literals and matches (any length up to each match
// found, at its distance) from the start of the stretch to its end, with every symbol priced at
// the length of its Huffman code in the codes the previous pass's choices would get; the first
// prices come from taking the longest match everywhere. Symbols a pass did not use are priced one
// bit above the longest code.
//
// Blocks: the items of a stretch are split where the split measures smaller than the whole
// (header and codes included), halves tried at several points and split again.
#include "codecs/method4/method4_optimal_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "codecs/common/common_length.h"
#include "codecs/method4/method4_sliding_input.h"

namespace method4 {

namespace {

constexpr int HashBits = 15;                   // tree roots: 2^HashBits
constexpr int StretchPositions = MaxBlockItems;  // positions parsed together
constexpr int32_t NoPosition = -(1 << 20);     // an empty tree link: never within a window
constexpr int SplitPoints = 8;                 // a stretch of items is tried split at its eighths
constexpr int LeastBlockItems = 1024;          // items below which a block is not split further
constexpr uint32_t Unreached = 0xFFFFFFFF;     // cost of a position no path has reached yet

// A match found at a position.
struct TFound {
  uint16_t length;    // 3..256
  uint16_t distance;  // 1..window size, less one (as the item stores it)
};

inline uint32_t HashOf(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return ((v & 0xFFFFFF) * 0x9E3779B1u) >> (32 - HashBits);
}

// Prices in bits of every symbol under the codes of a set of counts.
struct TPrices {
  uint32_t literal[LiteralSymbols];     // literal bytes
  uint32_t length[MaxMatch + 1];        // match lengths 3..256
  uint32_t distClass[MostDistClasses];  // distance classes, their low bits included
};

class TOptimalEncoder {
 public:
  TOptimalEncoder(TCoderStream& io, const TOptimalSearch& search, TWindowFormat format)
      : search_(search),
        format_(format),
        windowSize_(format.Size()),
        treeMask_(2 * format.Size() - 1),
        input_(io, format.Size(), 2 * StretchPositions),
        writer_(io, format),
        head_(new int32_t[1 << HashBits]),
        child_(new int32_t[4 * static_cast<size_t>(format.Size())]),
        matchStart_(StretchPositions + 1),
        cost_(StretchPositions + 1),
        arrival_(StretchPositions + 1) {
    std::fill(head_.get(), head_.get() + (1 << HashBits), NoPosition);
    items_.reserve(StretchPositions);
    matches_.reserve(StretchPositions * 4);
  }

  void Run();

 private:
  // Enters q into the tree; with `found`, appends its matches of increasing length (at most
  // maxLength bytes) and returns the longest length, else returns 0.
  int Enter(int32_t q, int maxLength, std::vector<TFound>* found);
  // Finds the matches of positions p..p+n-1.
  void FindMatches(int32_t p, int n);
  // The longest match everywhere, as items (the first pass's choices).
  void TakeLongest(int32_t p, int n);
  // The cheapest path through positions p..p+n-1 under prices, as items.
  void FindCheapestPath(int32_t p, int n, const TPrices& prices);
  // Prices under the codes that the current items would get.
  void PriceItems(TPrices& prices);
  // Writes items[0..count-1] as one block or several, where splitting measures smaller.
  void WriteSplit(const TItem* items, int count);

  int32_t* Children(int32_t pos) { return child_.get() + 2 * static_cast<size_t>(pos & treeMask_); }

  TOptimalSearch search_;
  TWindowFormat format_;
  int windowSize_;                    // distances are 1..windowSize_
  int32_t treeMask_;                  // tree slots: positions modulo two windows
  TSlidingInput input_;
  TMethod4BlockWriter writer_;
  std::unique_ptr<int32_t[]> head_;   // per hash: the root of its tree, or NoPosition
  std::unique_ptr<int32_t[]> child_;  // per position modulo two windows: smaller and larger subtree
  int32_t coveredUpTo_ = 0;           // positions before this lie inside a long match already taken
  TFound covering_{0, 0};             // that match, as found at coveredFrom_
  int32_t coveredFrom_ = 0;
  std::vector<TFound> matches_;       // the matches of the stretch, position by position
  std::vector<int32_t> matchStart_;   // per position of the stretch: its first entry in matches_
  std::vector<uint32_t> cost_;        // per position of the stretch: the cheapest cost to reach it
  std::vector<TItem> arrival_;        // per position: the item of the cheapest path that ends there
  std::vector<TItem> items_;          // the items of the stretch
};

int TOptimalEncoder::Enter(int32_t q, int maxLength, std::vector<TFound>* found) {
  const uint8_t* const s = input_.At(q);
  int32_t& head = head_[HashOf(s)];
  int32_t cur = head;
  head = q;
  int32_t* const own = Children(q);
  int32_t* pendingSmaller = own;
  int32_t* pendingLarger = own + 1;
  const uint32_t window = static_cast<uint32_t>(windowSize_);
  if (static_cast<uint32_t>(q) - static_cast<uint32_t>(cur) > window) {
    *pendingSmaller = *pendingLarger = NoPosition;
    return 0;
  }
  const int nice = std::min(search_.niceLength, maxLength);
  int best = MatchThreshold - 1;
  int smallerLength = 0;  // the length the walk's smaller bound shares with s
  int largerLength = 0;   // the length its larger bound shares
  int length = 0;         // min of the two: every node below shares at least this much
  for (int depth = search_.depth;;) {
    const uint8_t* const c = input_.At(cur);
    int32_t* const links = Children(cur);
    if (c[length] == s[length]) {
      length = codecs::CommonLength(c, s, length + 1, maxLength);
      if (length > best) {
        best = length;
        if (found) found->push_back({static_cast<uint16_t>(length), static_cast<uint16_t>(q - cur - 1)});
      }
      if (length >= nice) {
        *pendingSmaller = links[0];
        *pendingLarger = links[1];
        return found ? best : 0;
      }
    }
    if (c[length] < s[length]) {
      *pendingSmaller = cur;
      pendingSmaller = links + 1;
      cur = *pendingSmaller;
      smallerLength = length;
    } else {
      *pendingLarger = cur;
      pendingLarger = links;
      cur = *pendingLarger;
      largerLength = length;
    }
    length = std::min(smallerLength, largerLength);
    if (--depth == 0 || static_cast<uint32_t>(q) - static_cast<uint32_t>(cur) > window) {
      *pendingSmaller = *pendingLarger = NoPosition;
      return found ? best : 0;
    }
  }
}

void TOptimalEncoder::FindMatches(int32_t p, int n) {
  matches_.clear();
  const int32_t end = input_.End();
  for (int i = 0; i < n; ++i) {
    const int32_t q = p + i;
    matchStart_[i] = static_cast<int32_t>(matches_.size());
    const int maxLength = std::min<int32_t>(MaxMatch, end - q);
    if (q < coveredUpTo_) {
      // Inside a long match taken as it is: enter q without a search, offer the match's rest.
      Enter(q, maxLength, nullptr);
      const int rest = covering_.length - (q - coveredFrom_);
      if (rest >= MatchThreshold) matches_.push_back({static_cast<uint16_t>(rest), covering_.distance});
      continue;
    }
    if (maxLength < MatchThreshold) {
      Enter(q, maxLength, nullptr);
      continue;
    }
    const int longest = Enter(q, maxLength, &matches_);
    if (longest >= std::min(search_.niceLength, maxLength) && longest >= MatchThreshold) {
      covering_ = matches_.back();
      coveredFrom_ = q;
      coveredUpTo_ = q + longest;
    }
  }
  matchStart_[n] = static_cast<int32_t>(matches_.size());
}

void TOptimalEncoder::TakeLongest(int32_t p, int n) {
  items_.clear();
  for (int i = 0; i < n;) {
    const int first = matchStart_[i];
    const int last = matchStart_[i + 1];
    if (first == last) {
      items_.push_back(LiteralItem(*input_.At(p + i)));
      ++i;
      continue;
    }
    const TFound m = matches_[last - 1];
    const int length = std::min<int>(m.length, n - i);
    if (length < MatchThreshold) {
      items_.push_back(LiteralItem(*input_.At(p + i)));
      ++i;
      continue;
    }
    items_.push_back(MatchItem(length, m.distance + 1));
    i += length;
  }
}

void TOptimalEncoder::PriceItems(TPrices& prices) {
  uint16_t litLenFreq[2 * LitLenSymbols - 1] = {};
  uint16_t distFreq[2 * MostDistClasses - 1] = {};
  for (const TItem item : items_) {
    ++litLenFreq[ItemSymbol(item)];
    if (ItemSymbol(item) >= LiteralSymbols) ++distFreq[std::bit_width(static_cast<unsigned>(ItemDistanceValue(item)))];
  }
  uint8_t litLenLengths[LitLenSymbols];
  uint16_t litLenCodes[LitLenSymbols];
  uint8_t distLengths[MostDistClasses];
  uint16_t distCodes[MostDistClasses];
  THuffmanTree tree;
  BuildHuffmanCode(LitLenSymbols, litLenFreq, litLenLengths, litLenCodes, tree);
  BuildHuffmanCode(format_.DistClasses(), distFreq, distLengths, distCodes, tree);
  // Unused symbols are priced one bit above the longest code; the one symbol of a one-symbol
  // code costs no bit.
  const auto priceOf = [](const uint8_t* lengths, const uint16_t* freq, int n) {
    const int longest = *std::max_element(lengths, lengths + n);
    return [=](int t) -> uint32_t {
      return lengths[t] != 0 ? lengths[t] : freq[t] != 0 ? 0 : static_cast<uint32_t>(longest + 1);
    };
  };
  const auto litLenPrice = priceOf(litLenLengths, litLenFreq, LitLenSymbols);
  const auto distPrice = priceOf(distLengths, distFreq, format_.DistClasses());
  for (int b = 0; b < LiteralSymbols; ++b) prices.literal[b] = litLenPrice(b);
  for (int length = MatchThreshold; length <= MaxMatch; ++length) prices.length[length] = litLenPrice(length + MatchSymbolOffset);
  for (int d = 0; d < format_.DistClasses(); ++d) prices.distClass[d] = distPrice(d) + (d > 1 ? d - 1 : 0);
}

void TOptimalEncoder::FindCheapestPath(int32_t p, int n, const TPrices& prices) {
  uint32_t* const cost = cost_.data();
  TItem* const arrival = arrival_.data();
  std::fill(cost + 1, cost + n + 1, Unreached);
  cost[0] = 0;
  const uint8_t* const text = input_.At(p);
  for (int i = 0; i < n; ++i) {
    const uint32_t here = cost[i];
    const uint32_t viaLiteral = here + prices.literal[text[i]];
    if (viaLiteral < cost[i + 1]) {
      cost[i + 1] = viaLiteral;
      arrival[i + 1] = LiteralItem(text[i]);
    }
    int length = MatchThreshold;
    const int reach = n - i;
    for (int k = matchStart_[i]; k < matchStart_[i + 1] && length <= reach; ++k) {
      const TFound m = matches_[k];
      const uint32_t viaDistance = here + prices.distClass[std::bit_width(static_cast<unsigned>(m.distance))];
      const int last = std::min<int>(m.length, reach);
      for (; length <= last; ++length) {
        const uint32_t c = viaDistance + prices.length[length];
        if (c < cost[i + length]) {
          cost[i + length] = c;
          arrival[i + length] = MatchItem(length, m.distance + 1);
        }
      }
    }
  }
  items_.clear();
  for (int j = n; j > 0; j -= ItemLength(arrival[j])) items_.push_back(arrival[j]);
  std::reverse(items_.begin(), items_.end());
}

void TOptimalEncoder::WriteSplit(const TItem* items, int count) {
  if (count >= 2 * LeastBlockItems) {
    const int64_t whole = writer_.BlockBits(items, count);
    int64_t bestBits = whole;
    int bestSplit = 0;
    for (int k = 1; k < SplitPoints; ++k) {
      const int split = static_cast<int>(int64_t{count} * k / SplitPoints);
      if (split < LeastBlockItems || count - split < LeastBlockItems) continue;
      const int64_t bits = writer_.BlockBits(items, split) + writer_.BlockBits(items + split, count - split);
      if (bits < bestBits) {
        bestBits = bits;
        bestSplit = split;
      }
    }
    if (bestSplit != 0) {
      WriteSplit(items, bestSplit);
      WriteSplit(items + bestSplit, count - bestSplit);
      return;
    }
  }
  writer_.WriteBlock(items, count);
}

void TOptimalEncoder::Run() {
  input_.Load(0);
  if (input_.End() == 0) return;
  TPrices prices;
  int32_t p = 0;
  while (p < input_.End()) {
    if (!input_.Ended() && p + StretchPositions > input_.SafeEnd()) input_.Load(p);
    const int n = static_cast<int>(std::min<int32_t>(StretchPositions, input_.SafeEnd() - p));
    FindMatches(p, n);
    TakeLongest(p, n);
    for (int pass = 0; pass < search_.passes; ++pass) {
      PriceItems(prices);
      FindCheapestPath(p, n, prices);
    }
    WriteSplit(items_.data(), static_cast<int>(items_.size()));
    p += n;
  }
  writer_.Finish();
}

}  // namespace

void CompressOptimally(TCoderStream& io, const TOptimalSearch& search, TWindowFormat format) {
  const auto encoder = std::make_unique<TOptimalEncoder>(io, search, format);
  encoder->Run();
}

}  // namespace method4
