// The percentage a codec run reports: exact for small totals, and without overflow for large ones.
#include "codecs/common/progress_event.h"

#include <gtest/gtest.h>

using namespace codecs;

namespace {

TEST(ProgressPercent, SmallAndLargeTotals) {
  EXPECT_EQ(ProgressPercent(50, 200), 25);
  EXPECT_EQ(ProgressPercent(1999, 2000), 99);
  EXPECT_EQ(ProgressPercent(2000, 200000), 1);
  EXPECT_EQ(ProgressPercent(1999, 200000), 0);
}

}  // namespace
