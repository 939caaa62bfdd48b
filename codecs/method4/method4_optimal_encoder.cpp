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
// Blocks: the items of a stretch are split in two where the halves' estimated sizes add up least
// (every item boundary tried), each half split again in the same way, and a split kept where its
// blocks measure smaller than the whole (header and codes included); then each block is parsed
// again, `blockRounds` times, priced by its own items (the last time by the lengths of the codes
// they would get), a round's path kept when it measures smaller, and written with its own codes.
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

namespace codecs {

namespace method4 {

namespace {

constexpr int kHashBits = 15;                   // tree roots: 2^kHashBits
constexpr int kStretchPositions = 1 << 18;      // positions parsed together
constexpr int32_t kNoPosition = -(1 << 20);     // an empty tree link: never within a window
constexpr uint32_t kUnreached = 0xFFFFFFFF;     // cost of a position no path has reached yet

// A match found at a position.
struct TFound {
  uint16_t length;    // 3..256
  uint16_t distance;  // 1..window size, less one (as the item stores it)
};

// Prices are in sixteenths of a bit.
// The price of a symbol the block's codes leave out, in bits: as dear as the longest code.
constexpr int kUnusedCodeBits = kMaxCodeLength;
constexpr uint32_t kPriceUnit = 16;

// The price of a symbol seen count times among total: its information content, -log2 of its
// share. A symbol not seen is priced as rarer than any seen one.
uint32_t PriceOf(uint64_t count, uint64_t total) {
  if (total == 0) return kPriceUnit * 8;
  if (count == 0) return static_cast<uint32_t>(kPriceUnit * (std::log2(static_cast<double>(total)) + 2));
  return static_cast<uint32_t>(kPriceUnit * std::log2(static_cast<double>(total) / static_cast<double>(count)) + 0.5);
}

inline uint32_t HashOf(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return ((v & 0xFFFFFF) * 0x9E3779B1u) >> (32 - kHashBits);
}

// Estimated sizes are integers in 1/2^kEstimateShift bits, so that a running sum neither drifts
// nor depends on the order of its terms.
using TEstimate = int64_t;
constexpr int kEstimateShift = 16;

// The estimate of a block's header: fixed fields, and bits per code length sent.
constexpr TEstimate kHeaderBitsPerBlock = TEstimate{40} << kEstimateShift;
constexpr TEstimate kHeaderBitsPerSymbol = TEstimate{4} << kEstimateShift;
// A split estimated to cost up to this much more than the whole is still followed further down.
constexpr TEstimate kSplitSlackBits = TEstimate{300} << kEstimateShift;

// The estimated size of a run of items, kept up to date as items join and leave it: the
// information content of its symbols under their own counts (per code, T log2 T less the sum of
// c log2 c over its counts c of total T), the distances' bits below their highest one, and a
// header of a few bits per symbol used. countLog[c] is c log2 c.
class TRunningEstimate {
 public:
  void Clear() { *this = TRunningEstimate(); }
  // Starts over with items[0..count-1]: counts first, the sums once from the counts.
  void Fill(const TItem* items, int count, const TEstimate* countLog) {
    Clear();
    for (int i = 0; i < count; ++i) {
      const TItem item = items[i];
      ++litLen_[ItemSymbol(item)];
      if (ItemSymbol(item) < kLiteralSymbols) continue;
      const int d = std::bit_width(static_cast<unsigned>(ItemDistanceValue(item)));
      ++dist_[d];
      ++distTotal_;
      extraBits_ += d > 1 ? d - 1 : 0;
    }
    litLenTotal_ = count;
    for (const uint32_t c : litLen_) Tally(c, countLog);
    for (const uint32_t c : dist_) Tally(c, countLog);
  }
  void Add(TItem item, const TEstimate* countLog) { Move(item, 1, countLog); }
  void Remove(TItem item, const TEstimate* countLog) { Move(item, -1, countLog); }
  TEstimate Bits(const TEstimate* countLog) const {
    return kHeaderBitsPerBlock + kHeaderBitsPerSymbol * used_ + countLog[litLenTotal_] + countLog[distTotal_] - sum_ +
           (extraBits_ << kEstimateShift);
  }

 private:
  void Move(TItem item, int by, const TEstimate* countLog) {
    const int s = ItemSymbol(item);
    Count(litLen_[s], by, countLog);
    litLenTotal_ += by;
    if (s < kLiteralSymbols) return;
    const int d = std::bit_width(static_cast<unsigned>(ItemDistanceValue(item)));
    Count(dist_[d], by, countLog);
    distTotal_ += by;
    extraBits_ += by * (d > 1 ? d - 1 : 0);
  }
  void Tally(uint32_t c, const TEstimate* countLog) {
    sum_ += countLog[c];
    used_ += c != 0;
  }
  void Count(uint32_t& c, int by, const TEstimate* countLog) {
    sum_ -= countLog[c];
    used_ -= c != 0;
    c += by;
    sum_ += countLog[c];
    used_ += c != 0;
  }

  uint32_t litLen_[kLitLenSymbols] = {};  // literal/length symbol counts
  uint32_t dist_[kMostDistClasses] = {};  // distance-class counts
  int litLenTotal_ = 0;                  // their totals
  int distTotal_ = 0;
  int used_ = 0;                         // symbols of either code counted at least once
  TEstimate sum_ = 0;                    // sum of c log2 c over every count c of both codes
  int64_t extraBits_ = 0;                // the distances' bits below their highest one
};

// Prices of every symbol under the counts of a set of items.
struct TPrices {
  uint32_t literal[kLiteralSymbols];     // literal bytes
  uint32_t length[kMaxMatch + 1];        // match lengths 3..256
  uint32_t distClass[kMostDistClasses];  // distance classes, their low bits included
};

class TOptimalEncoder {
 public:
  TOptimalEncoder(TCoderStream& io, const TOptimalSearch& search, TWindowFormat format)
      : search_(search),
        format_(format),
        windowSize_(format.Size()),
        treeMask_(2 * format.Size() - 1),
        input_(io, format.Size(), 2 * kStretchPositions, kMaxMatch),
        writer_(io, format),
        head_(new int32_t[1 << kHashBits]),
        child_(new int32_t[4 * static_cast<size_t>(format.Size())]),
        matchStart_(kStretchPositions + 1),
        wholeRestOnly_(kStretchPositions + 1),
        cost_(kStretchPositions + 1),
        arrival_(kStretchPositions + 1) {
    std::fill(head_.get(), head_.get() + (1 << kHashBits), kNoPosition);
    items_.reserve(kStretchPositions);
    countLog_.resize(kStretchPositions + 1);
    for (int c = 1; c <= kStretchPositions; ++c)
      countLog_[c] = std::llround(std::ldexp(c * std::log2(static_cast<double>(c)), kEstimateShift));
    matches_.reserve(kStretchPositions * 4);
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
  // than kMaxBlockItems always); appends each block's item count to blockItems_ and returns the
  // blocks' size in bits.
  int64_t ChooseBlocks(const TItem* items, int count);

  int32_t* Children(int32_t pos) { return child_.get() + 2 * static_cast<size_t>(pos & treeMask_); }

  TOptimalSearch search_;
  TWindowFormat format_;
  int windowSize_;                    // distances are 1..windowSize_
  int32_t treeMask_;                  // tree slots: positions modulo two windows
  codecs::TSlidingInput input_;
  TMethod4BlockWriter writer_;
  std::unique_ptr<int32_t[]> head_;   // per hash: the root of its tree, or kNoPosition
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
  std::vector<TEstimate> countLog_;   // per count c up to a stretch's items: c log2 c
  TRunningEstimate splitLeft_;        // the items left of a split being tried
  TRunningEstimate splitRight_;       // and right of it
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
    *pendingSmaller = *pendingLarger = kNoPosition;
    return 0;
  }
  const int nice = std::min(search_.niceLength, maxLength);
  int best = kMatchThreshold - 1;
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
      *pendingSmaller = *pendingLarger = kNoPosition;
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
    const int maxLength = std::min<int32_t>(kMaxMatch, end - q);
    if (q < coveredUpTo_) {
      // Inside a long match taken as it is: enter q without a search, offer the match's rest.
      Enter(q, maxLength, nullptr);
      const int rest = covering_.length - (q - coveredFrom_);
      if (rest >= kMatchThreshold) {
        matches_.push_back({static_cast<uint16_t>(rest), covering_.distance});
        wholeRestOnly_[i] = true;
      }
      continue;
    }
    if (maxLength < kMatchThreshold) {
      Enter(q, maxLength, nullptr);
      continue;
    }
    const int longest = Enter(q, maxLength, &matches_);
    if (longest >= std::min(search_.niceLength, maxLength) && longest >= kMatchThreshold) {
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
    if (length < kMatchThreshold) {
      items_.push_back(LiteralItem(*input_.At(p + i)));
      ++i;
      continue;
    }
    items_.push_back(MatchItem(length, m.distance + 1));
    i += length;
  }
}

void TOptimalEncoder::PriceItems(const TItem* items, int count, TPrices& prices) {
  uint32_t litLenCount[kLitLenSymbols] = {};
  uint32_t distCount[kMostDistClasses] = {};
  for (int i = 0; i < count; ++i) {
    const TItem item = items[i];
    ++litLenCount[ItemSymbol(item)];
    if (ItemSymbol(item) >= kLiteralSymbols) ++distCount[std::bit_width(static_cast<unsigned>(ItemDistanceValue(item)))];
  }
  uint64_t litLenTotal = 0;
  uint64_t distTotal = 0;
  for (int t = 0; t < kLitLenSymbols; ++t) litLenTotal += litLenCount[t];
  for (int t = 0; t < format_.DistClasses(); ++t) distTotal += distCount[t];
  for (int b = 0; b < kLiteralSymbols; ++b) prices.literal[b] = PriceOf(litLenCount[b], litLenTotal);
  for (int length = kMatchThreshold; length <= kMaxMatch; ++length)
    prices.length[length] = PriceOf(litLenCount[length + kMatchSymbolOffset], litLenTotal);
  for (int d = 0; d < format_.DistClasses(); ++d)
    prices.distClass[d] = PriceOf(distCount[d], distTotal) + kPriceUnit * static_cast<uint32_t>(d > 1 ? d - 1 : 0);
}

void TOptimalEncoder::PriceByCodes(const TItem* items, int count, TPrices& prices) {
  const TBlockCodes& c = writer_.CodesOf(items, count);
  const auto price = [](int bits) { return kPriceUnit * static_cast<uint32_t>(bits == 0 ? kUnusedCodeBits : bits); };
  const bool single = c.litLenRoot < kLitLenSymbols;
  for (int b = 0; b < kLiteralSymbols; ++b) prices.literal[b] = single && b == c.litLenRoot ? 0 : price(c.litLenLengths[b]);
  for (int length = kMatchThreshold; length <= kMaxMatch; ++length) {
    const int s = length + kMatchSymbolOffset;
    prices.length[length] = single && s == c.litLenRoot ? 0 : price(c.litLenLengths[s]);
  }
  const bool singleDist = c.distRoot < format_.DistClasses();
  for (int d = 0; d < format_.DistClasses(); ++d)
    prices.distClass[d] = (singleDist && d == c.distRoot ? 0 : price(c.distLengths[d])) + kPriceUnit * static_cast<uint32_t>(d > 1 ? d - 1 : 0);
}

void TOptimalEncoder::FindCheapestPath(int32_t p, int from, int n, const TPrices& prices, std::vector<TItem>& path) {
  uint32_t* const cost = cost_.data();
  TItem* const arrival = arrival_.data();
  std::fill(cost + 1, cost + n + 1, kUnreached);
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
    int length = wholeRestOnly_[from + i] ? std::min<int>(matches_[matchStart[i]].length, reach) : kMatchThreshold;
    for (int k = matchStart[i]; k < matchStart[i + 1] && length <= reach; ++k) {
      const TFound m = matches_[k];
      const uint32_t viaDistance = here + prices.distClass[std::bit_width(static_cast<unsigned>(m.distance))];
      const int last = std::min<int>(m.length, reach);
      // Without branches, so that the compiler handles several lengths at once.
      const TItem lengthless = MatchItem(0, m.distance + 1);  // the item, less its length
      uint32_t* const to = cost + i;
      TItem* const by = arrival + i;
      for (; length <= last; ++length) {
        const uint32_t c = viaDistance + prices.length[length];
        const bool cheaper = c < to[length];
        to[length] = cheaper ? c : to[length];
        by[length] = cheaper ? lengthless + static_cast<TItem>(length) : by[length];
      }
    }
  }
  path.clear();
  for (int j = n; j > 0; j -= ItemLength(arrival[j])) path.push_back(arrival[j]);
  std::reverse(path.begin(), path.end());
}

int64_t TOptimalEncoder::ChooseBlocks(const TItem* items, int count) {
  const int64_t whole = count > kMaxBlockItems ? INT64_MAX : writer_.BlockBits(items, count);
  if (count >= 2 * search_.leastBlockItems) {
    // The split point: the one whose halves' estimated sizes add up least, of every item
    // boundary that leaves both at least leastBlockItems, found in one walk that moves each item
    // from the right half's estimate to the left's.
    TRunningEstimate& left = splitLeft_;
    TRunningEstimate& right = splitRight_;
    const TEstimate* const countLog = countLog_.data();
    right.Fill(items, count, countLog);
    const TEstimate wholeEstimate = right.Bits(countLog);
    left.Fill(items, search_.leastBlockItems, countLog);
    for (int i = 0; i < search_.leastBlockItems; ++i) right.Remove(items[i], countLog);
    TEstimate bestEstimate = INT64_MAX;
    int bestSplit = 0;
    for (int split = search_.leastBlockItems;; ++split) {
      const TEstimate estimate = left.Bits(countLog) + right.Bits(countLog);
      if (estimate < bestEstimate) {
        bestEstimate = estimate;
        bestSplit = split;
      }
      if (split == count - search_.leastBlockItems) break;
      left.Add(items[split], countLog);
      right.Remove(items[split], countLog);
    }
    // Unless the estimate says the split costs clearly more than the whole, both halves are split
    // further in turn, and their blocks are kept when together they measure smaller than the
    // whole, exactly (always when the whole is too many): a split that does not pay on its own
    // may still pay once its halves are split again.
    if (bestSplit != 0 && (count > kMaxBlockItems || bestEstimate < wholeEstimate + kSplitSlackBits)) {
      const size_t mark = blockItems_.size();
      const int64_t parts = ChooseBlocks(items, bestSplit) + ChooseBlocks(items + bestSplit, count - bestSplit);
      if (parts < whole) return parts;
      blockItems_.resize(mark);
    }
  }
  blockItems_.push_back(count);
  return whole;
}

void TOptimalEncoder::Run() {
  input_.Load(0);
  if (input_.End() == 0) return;
  TPrices prices;
  int32_t p = 0;
  while (p < input_.End()) {
    if (!input_.Ended() && p + kStretchPositions > input_.SafeEnd()) input_.Load(p);
    const int n = static_cast<int>(std::min<int32_t>(kStretchPositions, input_.SafeEnd() - p));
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
        if (round == search_.blockRounds - 1 && blockPath_.size() <= kMaxBlockItems)
          PriceByCodes(blockPath_.data(), static_cast<int>(blockPath_.size()), prices);
        else
          PriceItems(blockPath_.data(), static_cast<int>(blockPath_.size()), prices);
        std::vector<TItem> again;
        FindCheapestPath(p, at, length, prices, again);
        // A round's path is kept only when it measures smaller: prices are estimates.
        const int before = static_cast<int>(blockPath_.size());
        const int after = static_cast<int>(again.size());
        if (before > kMaxBlockItems ||
            (after <= kMaxBlockItems && writer_.BlockBits(again.data(), after) < writer_.BlockBits(blockPath_.data(), before)))
          blockPath_.swap(again);
      }
      if (static_cast<int>(blockPath_.size()) <= kMaxBlockItems) {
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

}  // namespace codecs
