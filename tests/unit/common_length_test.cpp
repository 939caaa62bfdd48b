// CommonLength, the word-at-a-time comparison both match finders extend matches with: the
// first differing byte wherever it falls in a word, never beyond the limit, never before the
// starting point, and no read past the padding its callers provide (the sanitizer build holds
// every buffer to exactly that size).
#include "codecs/common/common_length.h"

#include <gtest/gtest.h>

#include <vector>

using namespace codecs;

namespace {

using Bytes = std::vector<uint8_t>;

struct TCommonLengthCase {
  const char* name;
  int size;                 // bytes of both strings before the padding
  std::vector<int> differ;  // indexes where b differs from a
  int from;                 // where the comparison starts
  int limit;                // the longest length it may report
  int expected;
};

TEST(CommonLength, ReportsTheFirstDifferenceFromTheStartWithinTheLimit) {
  const TCommonLengthCase cases[] = {
      {"equal throughout", 40, {}, 0, 40, 40},
      {"first byte differs", 40, {0}, 0, 40, 0},
      {"last byte of the first word differs", 40, {7}, 0, 40, 7},
      {"difference in the second word", 40, {13}, 0, 40, 13},
      {"start in the middle of a word", 40, {13}, 10, 40, 13},
      {"differences before the start do not count", 40, {2, 9}, 3, 40, 9},
      {"difference at the start", 40, {5}, 5, 40, 5},
      {"difference just below the limit", 17, {16}, 0, 17, 16},
      {"difference past the limit", 30, {20}, 0, 17, 17},
      {"limit inside the first word", 5, {}, 0, 5, 5},
      {"start at the limit", 12, {}, 12, 12, 12},
      {"start past the limit", 12, {0}, 9, 3, 9},
      {"longest method-4 match, last byte differs", 256, {255}, 2, 256, 255},
      {"longest method-4 match, all equal", 256, {}, 2, 256, 256},
      {"longest method-2 match, all equal", 60, {}, 1, 60, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes a(static_cast<size_t>(c.size + codecs::kCommonLengthOverread));
    for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<uint8_t>(i * 37 + 11);
    Bytes b = a;
    for (const int i : c.differ) b[static_cast<size_t>(i)] ^= 0x40;
    // The padding differs too: it must not change the answer.
    for (int i = c.size; i < static_cast<int>(b.size()); ++i) b[static_cast<size_t>(i)] ^= 0xFF;
    EXPECT_EQ(codecs::CommonLength(a.data(), b.data(), c.from, c.limit), c.expected);
    EXPECT_EQ(codecs::CommonLength(b.data(), a.data(), c.from, c.limit), c.expected);
  }
}

}  // namespace
