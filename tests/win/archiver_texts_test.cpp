// The archiver window's texts: counts with their Russian noun forms, the key typed in the key
// form, and the columns of the entry list with the order each sorts by.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "archive/archive_format.h"
#include "product/vellamix/window/count_text.h"
#include "product/vellamix/window/entry_columns.h"
#include "product/vellamix/window/key_form.h"
#include "rtl/dos_datetime.h"
#include "win/wide_text.h"

using namespace archive;
using namespace rtl;
using namespace window;

namespace {

// The number written with the locale's thousands separator between groups of three digits.
std::string Grouped(const char* digits) {
  // The expected numbers are built from the user's own thousands separator, so the texts match
  // under any locale.
  wchar_t wide[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, wide, static_cast<int>(std::size(wide)));
  const std::string separator = win::WideToUtf8(wide);  // the window's text, UTF-8
  std::string text;
  const std::string all(digits);
  // A separator goes before digit i when the digits left from i make whole groups of three: for
  // "1234567", i = 1 leaves 6 and i = 4 leaves 3, giving 1, 234 and 567 with two separators.
  for (size_t i = 0; i < all.size(); ++i) {
    if (i > 0 && (all.size() - i) % 3 == 0) text += separator;
    text += all[i];
  }
  return text;
}

// The noun ends as Russian asks. A count ending in 1 but not 11 takes "файл", one ending in 2 to 4
// but not 12 to 14 takes "файла", and the rest take "файлов". So 21 gives "файл", while 111 and
// 112 give "файлов".
TEST(CountText, TheNounTakesTheFormItsCountAsksFor) {
  const struct {
    int64_t count;
    const char* text;
  } cases[] = {{0, "0 файлов"},   {1, "1 файл"},     {2, "2 файла"},     {4, "4 файла"},     {5, "5 файлов"},
               {11, "11 файлов"}, {12, "12 файлов"}, {14, "14 файлов"}, {21, "21 файл"},    {22, "22 файла"},
               {25, "25 файлов"}, {101, "101 файл"}, {111, "111 файлов"}, {112, "112 файлов"}};
  for (const auto& c : cases) EXPECT_EQ(FileCount(c.count), c.text) << c.count;
  // 1021 checks the form and the grouping of the count together.
  EXPECT_EQ(FileCount(1021), Grouped("1021") + " файл");
}

// The table sets the rules. Decimal with blanks around it is taken, and a leading zero stays
// decimal (010 is 10). The range is INT32_MIN to INT32_MAX. Hex "0x" is taken up to 32 bits as a
// bit pattern. Anything out of range, zero in any spelling, blank, with trailing letters, an inner
// space, a plus sign or a lone minus gives no key.
TEST(ArchiveKey, TheKeyFormTakesWhatTheCommandLineTakesExceptZero) {
  const struct {
    const char* text;
    std::optional<int32_t> key;
  } cases[] = {
      {"271828", 271828},
      {" 42 ", 42},
      {"010", 10},
      {"-1", -1},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"0x10", 16},
      {"0xFFFFFFFF", -1},  // the key's 32 bits as they are
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"0x100000000", std::nullopt},
      {"0x", std::nullopt},
      {"0", std::nullopt},  // no key
      {"0x0", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"+5", std::nullopt},
      {"-", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseArchiveKey(c.text), c.key) << "\"" << c.text << "\"";
}

// Every entry built here has the same date (09.03.2024 14:05:30), is read-only and
// archive-flagged, and is locked; only the name, sizes and method change.
TArchiveEntry Entry(const char* name, int32_t size, int32_t packed, uint8_t method = kMethodBest) {
  return {.Name = name,
          .ExpandedSize = size,
          .CompressedSize = packed,
          .FileDate = DateTimeToFileDate({2024, 3, 9, 14, 5, 30}),
          .Attributes = static_cast<uint16_t>(faReadOnly | faArchive),
          .Method = method,
          .Locked = true};
}

// The name loses its leading backslash and the sizes are grouped. The ratio is packed over
// expanded, 617284 / 1234567, shown as "50%". The date drops its seconds and the attributes show
// as letters.
TEST(EntryColumns, EachColumnShowsItsFieldOfTheEntry) {
  const TArchiveEntry entry = Entry("\\Документы\\отчёт.txt", 1234567, 617284);
  EXPECT_EQ(EntryColumnText(entry, ecName), "Документы\\отчёт.txt");
  EXPECT_EQ(EntryColumnText(entry, ecSize), Grouped("1234567"));
  EXPECT_EQ(EntryColumnText(entry, ecPacked), Grouped("617284"));
  EXPECT_EQ(EntryColumnText(entry, ecRatio), "50%");
  EXPECT_EQ(EntryColumnText(entry, ecMethod), "Лучший");
  EXPECT_EQ(EntryColumnText(entry, ecDate), "09.03.2024 14:05");
  EXPECT_EQ(EntryColumnText(entry, ecAttributes), "RA");
  EXPECT_EQ(EntryColumnText(entry, ecLocked), "Да");
  const struct {
    uint8_t method;
    const char* name;
  } methods[] = {{kMethodStore, "Без сжатия"}, {kMethodFast, "Быстрый"}, {kMethodGood, "Хороший"},
                 {kMethodCustom, "Особый"},    {kMethodBest, "Лучший"},  {9, "#9"}};
  // A method number with no name shows as "#" and its number.
  for (const auto& m : methods) EXPECT_EQ(EntryColumnText(Entry("\\a", 1, 1, m.method), ecMethod), m.name);
  // A zero-size entry shows "0%" rather than a quotient of zero by zero.
  EXPECT_EQ(EntryColumnText(Entry("\\пусто", 0, 0), ecRatio), "0%");
}

TEST(EntryColumns, ColumnsSortByTheirValuesNotTheirTexts) {
  // Sizes compare as numbers (9 before 10), ratios as fractions (an empty entry as 0 %), names
  // without regard to case, dates as stamps (a date after 2044 has its sign bit set).
  EXPECT_LT(CompareEntries(Entry("\\a", 9, 9), Entry("\\b", 10, 9), ecSize), 0);
  // 0 / 0 counts as 0 %, which sorts below 1 / 100 = 1 %.
  EXPECT_LT(CompareEntries(Entry("\\a", 0, 0), Entry("\\b", 100, 1), ecRatio), 0);
  // 100 / 300 ≈ 33 % sorts below 100 / 200 = 50 %, although its expanded size is larger.
  EXPECT_LT(CompareEntries(Entry("\\a", 300, 100), Entry("\\b", 200, 100), ecRatio), 0);
  EXPECT_EQ(CompareEntries(Entry("\\ОТЧЁТ.txt", 1, 1), Entry("\\отчёт.TXT", 2, 2), ecName), 0);
  // A Latin name sorts before a Cyrillic one.
  EXPECT_LT(CompareEntries(Entry("\\data", 1, 1), Entry("\\Фото", 1, 1), ecName), 0);
  TArchiveEntry early = Entry("\\a", 1, 1);
  TArchiveEntry late = Entry("\\b", 1, 1);
  late.FileDate = DateTimeToFileDate({2050, 1, 1, 0, 0, 0});
  // Checks the premise, so the next line really compares a stamp with its sign bit set.
  ASSERT_LT(late.FileDate, 0);
  EXPECT_LT(CompareEntries(early, late, ecDate), 0);
  TArchiveEntry open = Entry("\\c", 1, 1);
  open.Locked = false;
  // An entry that is not locked sorts before a locked one.
  EXPECT_LT(CompareEntries(open, early, ecLocked), 0);
}

}  // namespace
