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
// found, at its distance) from the start of the stretch to its end, with every symbol priced by
// its share among the previous pass's choices (in sixteenths of a bit, so that the path follows
// the statistics rather than the integer lengths of one code); the first prices come from taking
// the longest match everywhere.
//
// Blocks: the items of a stretch are split where the split measures smaller than the whole
// (header and codes included), halves tried at several points and split again; then each block
// is parsed again, `blockRounds` times, priced by its own items (the last time by the lengths of
// the codes they would get), a round's path kept when it measures smaller, and written with its
// own codes.
#include "codecs/method4/method4_optimal_encoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "codecs/common/common_length.h"
#include "codecs/common/sliding_input.h"

namespace method4 {

namespace {

constexpr int HashBits = 15;                   // tree roots: 2^HashBits
constexpr int StretchPositions = 1 << 18;      // positions parsed together
constexpr int32_t NoPosition = -(1 << 20);     // an empty tree link: never within a window
constexpr uint32_t Unreached = 0xFFFFFFFF;     // cost of a position no path has reached yet

// A match found at a position.
struct TFound {
  uint16_t length;    // 3..256
  uint16_t distance;  // 1..window size, less one (as the item stores it)
};

// Prices are in sixteenths of a bit.
// The price of a symbol the block's codes leave out, in bits: as dear as the longest code.
constexpr int UnusedCodeBits = MaxCodeLength;
constexpr uint32_t PriceUnit = 16;

// The price of a symbol seen count times among total: its information content, -log2 of its
// share. A symbol not seen is priced as rarer than any seen one.
uint32_t PriceOf(uint64_t count, uint64_t total) {
  if (total == 0) return PriceUnit * 8;
  if (count == 0) return static_cast<uint32_t>(PriceUnit * (std::log2(static_cast<double>(total)) + 2));
  return static_cast<uint32_t>(PriceUnit * std::log2(static_cast<double>(total) / static_cast<double>(count)) + 0.5);
}

inline uint32_t HashOf(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return ((v & 0xFFFFFF) * 0x9E3779B1u) >> (32 - HashBits);
}

// The symbol counts of a run of items.
struct TSymbolCounts {
  uint32_t litLen[LitLenSymbols];  // literal/length symbols
  uint32_t dist[MostDistClasses];  // distance classes
};

// The estimate of a block's header: fixed fields, and bits per code length sent.
constexpr double HeaderBitsPerBlock = 40;
constexpr double HeaderBitsPerSymbol = 4;

// Prices of every symbol under the counts of a set of items.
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
        input_(io, format.Size(), 2 * StretchPositions, MaxMatch),
        writer_(io, format),
        head_(new int32_t[1 << HashBits]),
        child_(new int32_t[4 * static_cast<size_t>(format.Size())]),
        matchStart_(StretchPositions + 1),
        wholeRestOnly_(StretchPositions + 1),
        cost_(StretchPositions + 1),
        arrival_(StretchPositions + 1) {
    std::fill(head_.get(), head_.get() + (1 << HashBits), NoPosition);
    items_.reserve(StretchPositions);
    countLog_.resize(StretchPositions + 1);
    for (int c = 1; c <= StretchPositions; ++c) countLog_[c] = c * std::log2(static_cast<double>(c));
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
  // The cheapest path through positions p+from..p+from+n-1 of the stretch at p under prices,
  // matches cut at its end, as items into path.
  void FindCheapestPath(int32_t p, int from, int n, const TPrices& prices, std::vector<TItem>& path);
  // Prices: the lengths of the codes items[0..count-1] would be written with.
  void PriceByCodes(const TItem* items, int count, TPrices& prices);
  // Prices under the counts of items[0..count-1].
  void PriceItems(const TItem* items, int count, TPrices& prices);
  // Splits items[0..count-1] into blocks where splitting measures smaller (and blocks of more
  // than MaxBlockItems always); appends each block's item count to blockItems_.
  void ChooseBlocks(const TItem* items, int count);
  // A quick estimate of the bits of a block with these counts: their information content and a
  // header of a few bits per symbol used.
  double EstimatedBits(const TSymbolCounts& counts) const;

  int32_t* Children(int32_t pos) { return child_.get() + 2 * static_cast<size_t>(pos & treeMask_); }

  TOptimalSearch search_;
  TWindowFormat format_;
  int windowSize_;                    // distances are 1..windowSize_
  int32_t treeMask_;                  // tree slots: positions modulo two windows
  codecs::TSlidingInput input_;
  TMethod4BlockWriter writer_;
  std::unique_ptr<int32_t[]> head_;   // per hash: the root of its tree, or NoPosition
  std::unique_ptr<int32_t[]> child_;  // per position modulo two windows: smaller and larger subtree
  int32_t coveredUpTo_ = 0;           // positions before this lie inside a long match already taken
  TFound covering_{0, 0};             // that match, as found at coveredFrom_
  int32_t coveredFrom_ = 0;
  std::vector<TFound> matches_;       // the matches of the stretch, position by position
  std::vector<int32_t> matchStart_;   // per position of the stretch: its first entry in matches_
  std::vector<uint8_t> wholeRestOnly_;  // per position of the stretch: its one match is a long match's rest
  std::vector<uint32_t> cost_;        // per position of the stretch: the cheapest cost to reach it
  std::vector<TItem> arrival_;        // per position: the item of the cheapest path that ends there
  std::vector<TItem> items_;          // the items of the stretch
  std::vector<TItem> blockPath_;      // the items of one block, parsed again with its own prices
  std::vector<int> blockItems_;       // the item counts of the stretch's blocks
  std::vector<double> countLog_;      // per count c up to a stretch's items: c log2 c
  TSymbolCounts splitLeft_;           // the counts left of a split being tried
  TSymbolCounts splitRight_;          // and right of it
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
    wholeRestOnly_[i] = false;
    const int maxLength = std::min<int32_t>(MaxMatch, end - q);
    if (q < coveredUpTo_) {
      // Inside a long match taken as it is: enter q without a search, offer the match's rest.
      Enter(q, maxLength, nullptr);
      const int rest = covering_.length - (q - coveredFrom_);
      if (rest >= MatchThreshold) {
        matches_.push_back({static_cast<uint16_t>(rest), covering_.distance});
        wholeRestOnly_[i] = true;
      }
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

void TOptimalEncoder::PriceItems(const TItem* items, int count, TPrices& prices) {
  uint32_t litLenCount[LitLenSymbols] = {};
  uint32_t distCount[MostDistClasses] = {};
  for (int i = 0; i < count; ++i) {
    const TItem item = items[i];
    ++litLenCount[ItemSymbol(item)];
    if (ItemSymbol(item) >= LiteralSymbols) ++distCount[std::bit_width(static_cast<unsigned>(ItemDistanceValue(item)))];
  }
  uint64_t litLenTotal = 0;
  uint64_t distTotal = 0;
  for (int t = 0; t < LitLenSymbols; ++t) litLenTotal += litLenCount[t];
  for (int t = 0; t < format_.DistClasses(); ++t) distTotal += distCount[t];
  for (int b = 0; b < LiteralSymbols; ++b) prices.literal[b] = PriceOf(litLenCount[b], litLenTotal);
  for (int length = MatchThreshold; length <= MaxMatch; ++length)
    prices.length[length] = PriceOf(litLenCount[length + MatchSymbolOffset], litLenTotal);
  for (int d = 0; d < format_.DistClasses(); ++d)
    prices.distClass[d] = PriceOf(distCount[d], distTotal) + PriceUnit * static_cast<uint32_t>(d > 1 ? d - 1 : 0);
}

void TOptimalEncoder::PriceByCodes(const TItem* items, int count, TPrices& prices) {
  const TBlockCodes& c = writer_.CodesOf(items, count);
  const auto price = [](int bits) { return PriceUnit * static_cast<uint32_t>(bits == 0 ? UnusedCodeBits : bits); };
  const bool single = c.litLenRoot < LitLenSymbols;
  for (int b = 0; b < LiteralSymbols; ++b) prices.literal[b] = single && b == c.litLenRoot ? 0 : price(c.litLenLengths[b]);
  for (int length = MatchThreshold; length <= MaxMatch; ++length) {
    const int s = length + MatchSymbolOffset;
    prices.length[length] = single && s == c.litLenRoot ? 0 : price(c.litLenLengths[s]);
  }
  const bool singleDist = c.distRoot < format_.DistClasses();
  for (int d = 0; d < format_.DistClasses(); ++d)
    prices.distClass[d] = (singleDist && d == c.distRoot ? 0 : price(c.distLengths[d])) + PriceUnit * static_cast<uint32_t>(d > 1 ? d - 1 : 0);
}

void TOptimalEncoder::FindCheapestPath(int32_t p, int from, int n, const TPrices& prices, std::vector<TItem>& path) {
  uint32_t* const cost = cost_.data();
  TItem* const arrival = arrival_.data();
  std::fill(cost + 1, cost + n + 1, Unreached);
  cost[0] = 0;
  const uint8_t* const text = input_.At(p + from);
  const int32_t* const matchStart = matchStart_.data() + from;
  for (int i = 0; i < n; ++i) {
    const uint32_t here = cost[i];
    const uint32_t viaLiteral = here + prices.literal[text[i]];
    if (viaLiteral < cost[i + 1]) {
      cost[i + 1] = viaLiteral;
      arrival[i + 1] = LiteralItem(text[i]);
    }
    const int reach = n - i;
    // Inside a long match already taken, only the match's whole rest is tried.
    int length = wholeRestOnly_[from + i] ? std::min<int>(matches_[matchStart[i]].length, reach) : MatchThreshold;
    for (int k = matchStart[i]; k < matchStart[i + 1] && length <= reach; ++k) {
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
  path.clear();
  for (int j = n; j > 0; j -= ItemLength(arrival[j])) path.push_back(arrival[j]);
  std::reverse(path.begin(), path.end());
}

double TOptimalEncoder::EstimatedBits(const TSymbolCounts& counts) const {
  double bits = HeaderBitsPerBlock;
  const auto code = [&](const uint32_t* c, int n) {
    uint32_t total = 0;
    double sum = 0;
    for (int s = 0; s < n; ++s) {
      if (c[s] == 0) continue;
      total += c[s];
      sum += countLog_[c[s]];
      bits += HeaderBitsPerSymbol;
    }
    return countLog_[total] - sum;
  };
  bits += code(counts.litLen, LitLenSymbols);
  bits += code(counts.dist, format_.DistClasses());
  for (int d = 2; d < format_.DistClasses(); ++d) bits += static_cast<double>(counts.dist[d]) * (d - 1);
  return bits;
}

void TOptimalEncoder::ChooseBlocks(const TItem* items, int count) {
  if (count >= 2 * search_.leastBlockItems) {
    // The split point: the one whose halves' estimated sizes add up least, found in one walk
    // that moves each item's symbols from the right half's counts to the left's.
    TSymbolCounts& left = splitLeft_;
    TSymbolCounts& right = splitRight_;
    left = {};
    right = {};
    for (int i = 0; i < count; ++i) {
      const TItem item = items[i];
      ++right.litLen[ItemSymbol(item)];
      if (ItemSymbol(item) >= LiteralSymbols) ++right.dist[std::bit_width(static_cast<unsigned>(ItemDistanceValue(item)))];
    }
    double bestEstimate = INFINITY;
    int bestSplit = 0;
    int moved = 0;
    for (int k = 1; k < search_.splitPoints; ++k) {
      const int split = static_cast<int>(int64_t{count} * k / search_.splitPoints);
      for (; moved < split; ++moved) {
        const TItem item = items[moved];
        const int s = ItemSymbol(item);
        --right.litLen[s];
        ++left.litLen[s];
        if (s >= LiteralSymbols) {
          const int d = std::bit_width(static_cast<unsigned>(ItemDistanceValue(item)));
          --right.dist[d];
          ++left.dist[d];
        }
      }
      if (split < search_.leastBlockItems || count - split < search_.leastBlockItems) continue;
      const double estimate = EstimatedBits(left) + EstimatedBits(right);
      if (estimate < bestEstimate) {
        bestEstimate = estimate;
        bestSplit = split;
      }
    }
    // Taken when it measures smaller than the whole, exactly (always when the whole is too many).
    if (bestSplit != 0) {
      const bool mustSplit = count > MaxBlockItems;
      const int64_t whole = mustSplit ? INT64_MAX : writer_.BlockBits(items, count);
      const int64_t bits = writer_.BlockBits(items, std::min(bestSplit, MaxBlockItems)) +
                           writer_.BlockBits(items + bestSplit, std::min(count - bestSplit, MaxBlockItems));
      if (bits < whole) {
        ChooseBlocks(items, bestSplit);
        ChooseBlocks(items + bestSplit, count - bestSplit);
        return;
      }
    }
  }
  blockItems_.push_back(count);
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
      PriceItems(items_.data(), static_cast<int>(items_.size()), prices);
      FindCheapestPath(p, 0, n, prices, items_);
    }
    // Each block parsed once more, priced by the codes its own items would get.
    blockItems_.clear();
    ChooseBlocks(items_.data(), static_cast<int>(items_.size()));
    int first = 0;  // the block's first item
    int at = 0;     // its first position in the stretch
    for (const int count : blockItems_) {
      int length = 0;
      for (int i = first; i < first + count; ++i) length += ItemLength(items_[i]);
      PriceItems(items_.data() + first, count, prices);
      FindCheapestPath(p, at, length, prices, blockPath_);
      for (int round = 1; round < search_.blockRounds; ++round) {
        // The last round is priced by the very code lengths the block would be written with.
        if (round == search_.blockRounds - 1 && blockPath_.size() <= MaxBlockItems)
          PriceByCodes(blockPath_.data(), static_cast<int>(blockPath_.size()), prices);
        else
          PriceItems(blockPath_.data(), static_cast<int>(blockPath_.size()), prices);
        std::vector<TItem> again;
        FindCheapestPath(p, at, length, prices, again);
        // A round's path is kept only when it measures smaller: prices are estimates.
        const int before = static_cast<int>(blockPath_.size());
        const int after = static_cast<int>(again.size());
        if (before > MaxBlockItems ||
            (after <= MaxBlockItems && writer_.BlockBits(again.data(), after) < writer_.BlockBits(blockPath_.data(), before)))
          blockPath_.swap(again);
      }
      if (static_cast<int>(blockPath_.size()) <= MaxBlockItems) {
        writer_.WriteBlock(blockPath_.data(), static_cast<int>(blockPath_.size()));
      } else {
        writer_.WriteBlock(items_.data() + first, count);
      }
      first += count;
      at += length;
    }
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
