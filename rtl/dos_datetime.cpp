// MS-DOS date-time packing and its conversions to and from the C library's time.
#include "rtl/dos_datetime.h"

#include <algorithm>

namespace rtl {

namespace {

// Uses the reentrant localtime variant that each platform offers, which fills the caller's struct
// rather than a shared one.
std::tm LocalTime(std::time_t time) {
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &time);
#else
  localtime_r(&time, &parts);
#endif
  return parts;
}

}  // namespace

int32_t DateTimeToFileDate(const TDateTimeParts& p) {
  const uint32_t date = static_cast<uint32_t>(((p.year - 1980) << 9) | (p.month << 5) | p.day);
  // For 10:30:45 the time half is 10*2048 + 30*32 + 45/2 = 20480 + 960 + 22 = 21462. The odd
  // second is lost, so the stamp reads back as 10:30:44.
  const uint32_t time = static_cast<uint32_t>((p.hour << 11) | (p.minute << 5) | (p.second / 2));
  return static_cast<int32_t>((date << 16) | time);
}

TDateTimeParts FileDateToDateTime(int32_t fileDate) {
  const uint32_t v = static_cast<uint32_t>(fileDate);
  TDateTimeParts p;
  p.year = static_cast<int>((v >> 25) & 0x7F) + 1980;
  p.month = static_cast<int>((v >> 21) & 0x0F);
  p.day = static_cast<int>((v >> 16) & 0x1F);
  p.hour = static_cast<int>((v >> 11) & 0x1F);
  p.minute = static_cast<int>((v >> 5) & 0x3F);
  p.second = static_cast<int>(v & 0x1F) * 2;
  return p;
}

int32_t UnixTimeToFileDate(std::time_t time) {
  const std::tm t = LocalTime(time);
  TDateTimeParts p;
  // Dates outside the stamp's range are clamped to its ends.
  p.year = std::clamp(t.tm_year + 1900, 1980, 2107);
  p.month = t.tm_mon + 1;
  p.day = t.tm_mday;
  p.hour = t.tm_hour;
  p.minute = t.tm_min;
  // A leap second (tm_sec 60) does not fit the 0..59 range, so it is held at 59.
  p.second = std::min(t.tm_sec, 59);
  // A time before 1980 has no stamp. It becomes the default parts, the stamp's earliest moment,
  // instead of keeping its month and day under the clamped year.
  if (t.tm_year + 1900 < 1980) p = TDateTimeParts{};
  return DateTimeToFileDate(p);
}

std::time_t FileDateToUnixTime(int32_t fileDate) {
  const TDateTimeParts p = FileDateToDateTime(fileDate);
  std::tm t{};
  t.tm_year = p.year - 1900;
  // A month or day of 0, as in a zero stamp, is raised to 1 so that mktime gets a valid date.
  // tm_isdst -1 lets mktime decide whether daylight saving applies.
  t.tm_mon = std::max(p.month, 1) - 1;
  t.tm_mday = std::max(p.day, 1);
  t.tm_hour = p.hour;
  t.tm_min = p.minute;
  t.tm_sec = p.second;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

int32_t NowFileDate() { return UnixTimeToFileDate(std::time(nullptr)); }

}  // namespace rtl
