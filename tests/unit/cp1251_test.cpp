// Windows-1251 text to and from UTF-8, with a question mark for what the code page cannot hold.
#include "rtl/cp1251.h"

#include <gtest/gtest.h>

#include <string>

using namespace rtl;

namespace {

// UTF-8 text from a u8 literal, which stays UTF-8 whatever the narrow execution character set.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(Cp1251, RoundTripsCyrillicAndPunctuation) {
  const std::string utf8 = Utf8(u8"Архиватор Vellamix — «ёЁ» №1");
  const std::string cp = Utf8ToCp1251(utf8);
  EXPECT_EQ(static_cast<unsigned char>(cp[0]), 0xC0);  // А
  EXPECT_EQ(cp.size(), 28u);
  EXPECT_EQ(Cp1251ToUtf8(cp), utf8);
  EXPECT_EQ(Utf8ToCp1251("\xE6\x97\xA5\xE6\x9C\xAC"), "??");  // two CJK characters in UTF-8
  EXPECT_EQ(Utf8ToCp1251("\xC3"), "?");  // a truncated sequence
}

}  // namespace
