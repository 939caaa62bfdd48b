// MS-DOS date-time stamps: the packed fields, and the way through the C library's time.
#include "rtl/dos_datetime.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

TEST(DosDateTime, PacksAndUnpacksFields) {
  const TDateTimeParts parts{2026, 12, 16, 13, 45, 58};
  const int32_t stamp = DateTimeToFileDate(parts);
  EXPECT_EQ(static_cast<uint32_t>(stamp) >> 16, static_cast<uint32_t>((2026 - 1980) * 512 + 12 * 32 + 16));
  EXPECT_EQ(static_cast<uint32_t>(stamp) & 0xFFFF, static_cast<uint32_t>(13 * 2048 + 45 * 32 + 29));
  const TDateTimeParts back = FileDateToDateTime(stamp);
  EXPECT_EQ(back.year, 2026);
  EXPECT_EQ(back.month, 12);
  EXPECT_EQ(back.day, 16);
  EXPECT_EQ(back.hour, 13);
  EXPECT_EQ(back.minute, 45);
  EXPECT_EQ(back.second, 58);
  // Through the C library's time and back, to two-second resolution.
  EXPECT_EQ(UnixTimeToFileDate(FileDateToUnixTime(stamp)), stamp);
}

}  // namespace
