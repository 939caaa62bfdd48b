// Method 2's adaptive Huffman model: the tree's structure from the start, under updates of a
// skewed symbol stream, and across rebuilds.
#include "codecs/method2/method2_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

using namespace codecs;

namespace {

using namespace method2;

// Far deeper than any tree whose counts stay within FreqLimit.
constexpr int kDeepest = 40;

// Checks that the model is a well-formed code tree in count order, and returns the depth of
// every symbol's leaf.
std::vector<int> CheckTree(const TMethod2Model& m) {
  std::vector<int> depth(kSymbolCount, -1);
  for (int k = 0; k + 1 < kNodeCount; ++k) EXPECT_LE(m.SymbolFreq[k], m.SymbolFreq[k + 1]) << "order at " << k;
  EXPECT_EQ(m.ParentOf[kRootPosition], 0);
  int leaves = 0;
  for (int k = 0; k < kNodeCount; ++k) {
    const int child = m.ChildOf[k];
    if (child >= kNodeCount) {
      const int s = child - kNodeCount;
      EXPECT_LT(s, kSymbolCount);
      EXPECT_EQ(m.LeafOf(s), k) << "leaf of " << s;
      ++leaves;
    } else {
      EXPECT_EQ(child % 2, 0) << "siblings start at an even position, node " << k;
      EXPECT_LT(child, k) << "children stand before their parent";
      EXPECT_EQ(m.ParentOf[child], k);
      EXPECT_EQ(m.ParentOf[child + 1], k);
      EXPECT_EQ(m.GrandChildOf[k][0], m.ChildOf[child]) << "grandchildren of node " << k;
      EXPECT_EQ(m.GrandChildOf[k][1], m.ChildOf[child + 1]) << "grandchildren of node " << k;
      EXPECT_EQ(m.SymbolFreq[k], m.SymbolFreq[child] + m.SymbolFreq[child + 1]) << "count of node " << k;
    }
  }
  EXPECT_EQ(leaves, kSymbolCount);
  for (int s = 0; s < kSymbolCount; ++s) {
    int n = 0;
    for (int k = m.LeafOf(s); k != kRootPosition; k = m.ParentOf[k]) {
      if (++n > kDeepest) {
        ADD_FAILURE() << "no way from the leaf of " << s << " to the root";
        break;
      }
    }
    depth[s] = n;
  }
  return depth;
}

// The code is complete: the Kraft sum of the leaf depths is exactly one.
void ExpectCompleteCode(const std::vector<int>& depth) {
  double kraft = 0;
  for (int d : depth) kraft += 1.0 / static_cast<double>(uint64_t{1} << d);
  EXPECT_DOUBLE_EQ(kraft, 1.0);
}

class Method2Model : public ::testing::Test {
 protected:
  void SetUp() override { model->InitModel(); }

  std::unique_ptr<TMethod2Model> model = std::make_unique<TMethod2Model>();
};

TEST_F(Method2Model, StartsBalancedWithEveryCountOne) {
  const std::vector<int> depth = CheckTree(*model);
  ExpectCompleteCode(depth);
  for (int s = 0; s < kSymbolCount; ++s) {
    EXPECT_EQ(model->SymbolFreq[model->LeafOf(s)], 1);
    EXPECT_GE(depth[s], 8);
    EXPECT_LE(depth[s], 9);
  }
  EXPECT_EQ(model->SymbolFreq[kRootPosition], kSymbolCount);
}

TEST_F(Method2Model, UpdatesKeepAHuffmanTreeAndShortenFrequentCodes) {
  // Symbols with geometric frequencies: symbol 0 most often.
  std::mt19937 random(1);
  std::geometric_distribution<int> skewed(0.3);
  std::vector<int> counted(kSymbolCount, 1);
  for (int i = 1; i <= 20000; ++i) {
    const int s = std::min(skewed(random), kSymbolCount - 1);
    model->UpdateModel(s);
    ++counted[s];
    if (i % 2500 == 0) {
      SCOPED_TRACE(i);
      const std::vector<int> depth = CheckTree(*model);
      ExpectCompleteCode(depth);
      for (int t = 0; t < kSymbolCount; ++t) ASSERT_EQ(model->SymbolFreq[model->LeafOf(t)], counted[t]) << t;
      EXPECT_LT(depth[0], depth[kSymbolCount - 1]);
    }
  }
  EXPECT_EQ(model->SymbolFreq[kRootPosition], kSymbolCount + 20000);
}

TEST_F(Method2Model, RebuildHalvesTheCountsWhenTheRootReachesTheLimit) {
  std::mt19937 random(2);
  std::vector<int> counted(kSymbolCount, 1);
  while (model->SymbolFreq[kRootPosition] < kFreqLimit) {
    const int s = static_cast<int>(random() % 40) * 7;  // a few symbols, the rest stay at 1
    model->UpdateModel(s);
    ++counted[s];
  }
  ASSERT_EQ(model->SymbolFreq[kRootPosition], kFreqLimit);
  CheckTree(*model);

  // The next update rebuilds first: every count halved, rounded up, then the symbol counted.
  const int next = 7;
  model->UpdateModel(next);
  int halvedTotal = 0;
  for (int s = 0; s < kSymbolCount; ++s) {
    const int expected = (counted[s] + 1) / 2 + (s == next ? 1 : 0);
    EXPECT_EQ(model->SymbolFreq[model->LeafOf(s)], expected) << s;
    halvedTotal += expected;
  }
  EXPECT_EQ(model->SymbolFreq[kRootPosition], halvedTotal);
  EXPECT_LT(halvedTotal, kFreqLimit / 2 + kSymbolCount);
  ExpectCompleteCode(CheckTree(*model));

  // And the tree stays sound through further rebuilds.
  for (int i = 0; i < 3 * kFreqLimit; ++i) model->UpdateModel(static_cast<int>(random() % kSymbolCount) / (1 + i % 3));
  ExpectCompleteCode(CheckTree(*model));
}

}  // namespace
