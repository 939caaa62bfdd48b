// See entry_columns.h.
#include "product/vellamix/window/entry_columns.h"

#include <windows.h>

#include <cstdio>
#include <iterator>

#include "archive/archive_format.h"
#include "rtl/dos_datetime.h"
#include "win/wide_text.h"

using namespace cli;
using namespace archive;
using namespace rtl;
using namespace win;

namespace window {

namespace {

// The methods' names, by method number.
constexpr const char* kMethodNames[] = {"Без сжатия", "Быстрый", "Хороший", "Особый", "Лучший"};
// MethodText indexes this table by method number, so it needs exactly one name for each number
// below kMethodCount.
static_assert(std::size(kMethodNames) == kMethodCount);

// The attribute letters, in the order they are shown.
struct TAttributeLetter {
  uint16_t Bit;
  char Letter;
};
// Letters appear in this order whatever the bits' values: read-only together with archive gives
// RA.
constexpr TAttributeLetter kAttributeLetters[] = {
    {faReadOnly, 'R'}, {faHidden, 'H'}, {faSysFile, 'S'}, {faArchive, 'A'}};

std::string MethodText(uint8_t method) {
  if (method < kMethodCount) return kMethodNames[method];
  // A method number outside the table is shown as # and the number, for example #7.
  return "#" + std::to_string(method);
}

std::string AttributeText(uint16_t attributes) {
  std::string text;
  for (const TAttributeLetter& letter : kAttributeLetters)
    if ((attributes & letter.Bit) != 0) text.push_back(letter.Letter);
  return text;
}

// Only one leading backslash is dropped: \DOCS\A.TXT is shown as DOCS\A.TXT.
std::string ShownName(const std::string& name) { return !name.empty() && name[0] == '\\' ? name.substr(1) : name; }

// The packed size's share of the size; an empty entry counts as 0.
double Ratio(const TArchiveEntry& entry) {
  // 250 packed of 1000 gives 0.25; an entry of size 0 gets ratio 0 and sorts with the best ratios.
  return entry.ExpandedSize > 0 ? static_cast<double>(entry.CompressedSize) / entry.ExpandedSize : 0.0;
}

template <class T>
int Compare(T a, T b) {
  // Only operator< is used, giving -1, 1 or 0, so the same template serves integers, doubles and
  // bool.
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

std::string FileDateText(int32_t fileDate) {
  const TDateTimeParts p = FileDateToDateTime(fileDate);
  char text[32];
  // Day, month, four-digit year, hours and minutes, each zero-padded; seconds are not shown.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", p.day, p.month, p.year, p.hour, p.minute);
  return text;
}

std::string GroupedNumber(int64_t value) {
  // The plain digit string is what GetNumberFormatW takes as input and is also the result when
  // formatting fails.
  const std::string digits = std::to_string(value);
  // Whole numbers grouped in threes, with the locale's separator and no decimals.
  wchar_t separator[8] = {};
  // When the lookup fails, no separator is put between the groups; the decimal falls back to '.',
  // which NumDigits 0 never shows.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, std::size(separator)) <= 0) separator[0] = L'\0';
  wchar_t decimal[8] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, std::size(decimal)) <= 0) decimal[0] = L'.';
  NUMBERFMTW format{};
  format.NumDigits = 0;
  format.LeadingZero = 1;  // 0 is written "0"
  format.Grouping = 3;
  format.lpDecimalSep = decimal;
  format.lpThousandSep = separator;
  // NegativeOrder 1 puts a leading minus: -1234 becomes -1 234 when the separator is a space.
  format.NegativeOrder = 1;
  wchar_t text[64] = {};
  if (GetNumberFormatW(LOCALE_USER_DEFAULT, 0, Utf8ToWide(digits).c_str(), &format, text, std::size(text)) <= 0)
    return digits;
  return WideToUtf8(text);
}

int RatioPercent(int64_t expanded, int64_t packed) {
  if (expanded <= 0) return 0;
  // Rounded to the nearest percent by adding half the divisor: expanded 1000, packed 255 gives
  // (25500 + 500) / 1000 = 26; expanded 0 or below gives 0.
  return static_cast<int>((packed * 100 + expanded / 2) / expanded);
}

std::string EntryColumnText(const TArchiveEntry& entry, TEntryColumn column) {
  switch (column) {
    case ecName: return ShownName(entry.Name);
    case ecSize: return GroupedNumber(entry.ExpandedSize);
    case ecPacked: return GroupedNumber(entry.CompressedSize);
    case ecRatio: return std::to_string(RatioPercent(entry.ExpandedSize, entry.CompressedSize)) + "%";
    // A method name given by another format's entry is shown instead of the numbered name.
    case ecMethod: return entry.MethodName.empty() ? MethodText(entry.Method) : entry.MethodName;
    case ecDate: return FileDateText(entry.FileDate);
    case ecAttributes: return AttributeText(entry.Attributes);
    // An unlocked entry shows an empty cell rather than a "no".
    case ecLocked: return entry.Locked ? "Да" : "";
    // ecCount counts the columns and is not one; it gives an empty text like any other unknown
    // value.
    case ecCount: break;
  }
  return {};
}

int CompareNames(const std::string& a, const std::string& b) {
  const std::wstring wideA = Utf8ToWide(a), wideB = Utf8ToWide(b);
  // Case is ignored; CompareStringW answers CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN, and
  // subtracting CSTR_EQUAL turns these into -1, 0 and 1.
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wideA.c_str(), static_cast<int>(wideA.size()),
                        wideB.c_str(), static_cast<int>(wideB.size())) -
         CSTR_EQUAL;
}

int CompareEntries(const TArchiveEntry& a, const TArchiveEntry& b, TEntryColumn column) {
  switch (column) {
    case ecName:
      // Full names are compared, leading backslash included, though ShownName drops it for
      // display.
      return CompareNames(a.Name, b.Name);
    case ecSize: return Compare(a.ExpandedSize, b.ExpandedSize);
    case ecPacked: return Compare(a.CompressedSize, b.CompressedSize);
    case ecRatio: return Compare(Ratio(a), Ratio(b));
    // The method number decides first; equal numbers fall back to a byte-wise compare of the
    // method names, whose result may be any negative or positive value.
    case ecMethod: return a.Method != b.Method ? Compare(a.Method, b.Method) : a.MethodName.compare(b.MethodName);
    // Compared unsigned, so a packed DOS date-time with its high bit set still sorts after smaller
    // ones instead of below zero.
    case ecDate: return Compare(static_cast<uint32_t>(a.FileDate), static_cast<uint32_t>(b.FileDate));
    case ecAttributes: return Compare(a.Attributes, b.Attributes);
    // false sorts before true, so unlocked entries come first in ascending order.
    case ecLocked: return Compare(a.Locked, b.Locked);
    case ecCount: break;
  }
  return 0;
}

}  // namespace window
