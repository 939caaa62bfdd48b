// Method 2's match finder, driven as the compressor drives it: every insertion finds the
// longest match that byte-by-byte comparison with every string in the window finds, the
// trees stay ordered with exact shared-prefix lengths as strings come and go, and of equally
// long matches on the way the nearest wins.
#include "codecs/method2/method2_match_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "codecs/common/window_fill.h"

using namespace codecs;

namespace {

using namespace method2;
using Bytes = std::vector<uint8_t>;
using Finder = TMethod2MatchFinder;

class Method2MatchFinder : public ::testing::Test {
 protected:
  // Fills the window as the compressor does and enters the 60 positions before the first
  // coding position. Returns that position, which is to be entered next.
  int Start(const Bytes& input) {
    data = input;
    std::memset(f->RingText, codecs::kWindowFillByte, kRingStart);
    std::memset(f->RingText + kRingStart, 0, kRingTextSize - kRingStart);
    f->ClearTrees();
    s = 0;
    r = kRingStart;
    for (len = 0; len < kLookAheadSize && next < data.size(); ++len) f->RingText[r + len] = data[next++];
    for (int k = 1; k <= kLookAheadSize; ++k) f->InsertString(r - k);
    return r;
  }

  // Slides the window by one byte as the compressor does; returns the position to enter next,
  // or -1 when the look-ahead has run empty.
  int Slide() {
    f->RemoveString(s);
    if (next < data.size()) {
      const uint8_t c = data[next++];
      f->RingText[s] = c;
      if (s < kLookAheadSize - 1) f->RingText[s + kRingSize] = c;
    } else {
      --len;
    }
    s = (s + 1) & kRingMask;
    r = (r + 1) & kRingMask;
    return len > 0 ? r : -1;
  }

  int SharedPrefix(int a, int b) const {
    int i = 0;
    while (i < kLookAheadSize && f->RingText[a + i] == f->RingText[b + i]) ++i;
    return i;
  }

  // The longest match of the string at r with any string in the trees, by brute force.
  int LongestInWindow(int r) const {
    int best = 0;
    for (int p = 0; p < kRingSize; ++p)
      if (f->ParentNode[p] != kNilNode && f->RingText[p] == f->RingText[r]) best = std::max(best, SharedPrefix(r, p));
    return best;
  }

  int RootKey(int p) const {
    int h = f->RingText[p + 1] ^ f->RingText[p + 2];
    h = (h ^ (h >> 4)) & 15;
    return Finder::kFirstRoot + f->RingText[p] + 256 * h;
  }

  // String order of the 60-byte strings at a and b.
  int Compare(int a, int b) const { return std::memcmp(&f->RingText[a], &f->RingText[b], kLookAheadSize); }

  // Every tree is a search tree of distinct strings of its key, with exact parent links and
  // shared-prefix lengths; every position in a tree is reached from its root.
  void CheckTrees() const {
    int inTrees = 0;
    for (int p = 0; p < kRingSize; ++p) {
      const int parent = f->ParentNode[p];
      if (parent == kNilNode) continue;
      ++inTrees;
      if (parent >= Finder::kFirstRoot) {
        ASSERT_EQ(parent, RootKey(p)) << p;
        ASSERT_EQ(f->LargerChild[parent], p);
        ASSERT_EQ(f->PrefixWithParent[p], 1) << p;
      } else {
        ASSERT_LT(parent, kRingSize);
        ASSERT_EQ(RootKey(parent), RootKey(p)) << p;
        const bool larger = f->LargerChild[parent] == p;
        ASSERT_TRUE(larger || f->SmallerChild[parent] == p) << p;
        ASSERT_EQ(Compare(p, parent) > 0, larger) << p;
        ASSERT_EQ(f->PrefixWithParent[p], SharedPrefix(p, parent)) << p;
      }
    }
    int reached = 0;
    for (int root = Finder::kFirstRoot; root < Finder::kFirstRoot + Finder::kRootCount; ++root) {
      // In-order walk: strings strictly ascending.
      std::vector<int> stack;
      int node = f->LargerChild[root];
      int previous = -1;
      while (node != kNilNode || !stack.empty()) {
        for (; node != kNilNode; node = f->SmallerChild[node]) stack.push_back(node);
        node = stack.back();
        stack.pop_back();
        if (previous >= 0) {
          ASSERT_LT(Compare(previous, node), 0) << previous << " before " << node;
        }
        previous = node;
        ++reached;
        ASSERT_LE(reached, inTrees);
        node = f->LargerChild[node];
      }
    }
    ASSERT_EQ(reached, inTrees);
  }

  std::unique_ptr<Finder> f = std::make_unique<Finder>();
  Bytes data;         // the input
  size_t next = 0;    // next input byte to enter the window
  int s = 0, r = 0;   // oldest position and coding position
  int len = 0;        // bytes in the look-ahead
};

Bytes Letters(size_t size, const std::string& alphabet, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes data(size);
  for (uint8_t& b : data) b = static_cast<uint8_t>(alphabet[random() % alphabet.size()]);
  return data;
}

// Long stretches of one byte with rare others: many equal and nearly equal strings.
Bytes MostlyRuns(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes data(size, 'a');
  for (uint8_t& b : data)
    if (random() % 40 == 0) b = static_cast<uint8_t>("bc "[random() % 3]);
  return data;
}

TEST_F(Method2MatchFinder, FindsTheLongestMatchInTheWholeWindow) {
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"two letters", Letters(7000, "ab", 1)},
      {"three letters and spaces", Letters(7000, "abc  ", 2)},
      {"mostly runs", MostlyRuns(7000, 3)},
      {"short input: the look-ahead never fills", Letters(40, "ab", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    next = 0;
    int position = Start(c.data);
    for (int step = 0; position >= 0; ++step, position = Slide()) {
      // Every third insertion is checked against the brute force, which is slow.
      if (step % 3 != 0) {
        f->InsertString(position);
        continue;
      }
      const int longest = LongestInWindow(position);
      f->InsertString(position);
      if (longest >= kMinMatchLength) {
        ASSERT_EQ(f->BestLength, longest) << "step " << step;
        const int from = (position - f->BestDistance - 1) & kRingMask;
        ASSERT_GE(SharedPrefix(position, from), longest) << "step " << step;
      } else {
        ASSERT_EQ(f->BestLength, 0) << "step " << step;
      }
      if (step % 999 == 0) {
        SCOPED_TRACE(step);
        CheckTrees();
      }
    }
    CheckTrees();
  }
}

TEST_F(Method2MatchFinder, OfEquallyLongMatchesTheNearestWins) {
  // "abcd", "abce", "abcf" enter in that order, each the larger child of the one before; a new
  // "abcg" shares three bytes with each on its way down and takes the nearest, "abcf".
  const std::string text = "abcd....abce....abcf....abcg";
  const Bytes input(text.begin(), text.end());
  next = 0;
  int position = Start(input);
  while (position != kRingStart + 24) {
    f->InsertString(position);
    position = Slide();
  }
  f->InsertString(position);
  EXPECT_EQ(f->BestLength, 3);
  EXPECT_EQ(f->BestDistance, 8 - 1);
}

TEST_F(Method2MatchFinder, RemovingEveryPositionEmptiesTheTrees) {
  next = 0;
  int position = Start(Letters(5000, "abc", 5));
  for (; position >= 0; position = Slide()) f->InsertString(position);
  for (int p = 0; p < kRingSize; ++p) {
    f->RemoveString(p);
    if (p % 512 == 0) CheckTrees();
  }
  for (int root = Finder::kFirstRoot; root < Finder::kFirstRoot + Finder::kRootCount; ++root)
    EXPECT_EQ(f->LargerChild[root], kNilNode) << root;
}

}  // namespace
