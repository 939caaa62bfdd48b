// MS-DOS date-time values: a 32-bit stamp whose high 16 bits hold the date
// ((year - 1980) * 512 + month * 32 + day) and whose low 16 bits hold the time
// (hour * 2048 + minute * 32 + second / 2). Archive entries carry their dates this way.
#pragma once

#include <cstdint>
#include <ctime>

namespace rtl {

// A calendar date and time of day, local time.
struct TDateTimeParts {
  int year = 1980;  // full year, 1980..2107
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;     // 0..23
  int minute = 0;   // 0..59
  int second = 0;   // 0..59 (stored with two-second resolution)
};

int32_t DateTimeToFileDate(const TDateTimeParts& parts);
TDateTimeParts FileDateToDateTime(int32_t fileDate);
// The current local date and time as an MS-DOS stamp.
int32_t NowFileDate();
// Conversions between a file-system time (seconds since 1970, UTC) and a stamp in local time.
int32_t UnixTimeToFileDate(std::time_t time);
std::time_t FileDateToUnixTime(int32_t fileDate);

}  // namespace rtl
