// Byte counts of the install-location page: digits grouped in threes with the locale's
// thousands separator, nothing for zero, and the needed-size caption.
#include <windows.h>

#include <gtest/gtest.h>

#include "wizard/number_format.h"

using namespace wizard;

namespace {

std::string Separator() {
  char separator[8] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator);
  return std::string(1, separator[0]);
}

TEST(FormatByteCount, GroupsDigitsInThreesWithTheLocaleSeparator) {
  const std::string s = Separator();
  ASSERT_NE(s, std::string(1, '\0')) << "the Russian locale has a thousands separator";
  struct Case {
    int64_t value;
    std::string text;
  };
  const Case cases[] = {
      {0, ""},  // every digit of the pattern is optional
      {7, "7"},
      {999, "999"},
      {1000, "1" + s + "000"},
      {446075, "446" + s + "075"},
      {1234567, "1" + s + "234" + s + "567"},
      {5368709120LL, "5" + s + "368" + s + "709" + s + "120"},  // more than 4 GiB, as free space can be
  };
  for (const Case& c : cases) EXPECT_EQ(FormatByteCount(c.value), c.text) << c.value;
}

TEST(FormatByteCount, RussianLocaleSeparatesWithANoBreakSpace) {
  // Wine's Russian locale, like Windows', groups with U+00A0, byte A0 in Windows-1251.
  EXPECT_EQ(FormatByteCount(2327257), "2\xA0" "327\xA0" "257");
}

TEST(NeedSizeCaption, TellsTheSizeOfTheWholeProduct) {
  EXPECT_EQ(NeedSizeCaption(446075),
            "Для установки всех компонентов необходимо 446" + Separator() + "075 байт свободного пространства.");
}

}  // namespace
