// See name_characters.h. The case table covers the alphabets of the code pages names come from
// (Windows-1251 and the OEM pages of old archives) and the Latin, Greek and Cyrillic blocks whole.
#include "product/cli/name_characters.h"

#include "rtl/utf8.h"

namespace cli {

namespace {

constexpr char32_t kRawByteBase = 0xDC00;  // a byte outside UTF-8 stands as this plus the byte

// The capitals in [first, last] whose small letter follows them, on the even (0) or odd (1) places.
struct TPairedRange {
  char32_t First;  // the first code point of the range
  char32_t Last;   // the last
  char32_t Parity; // the parity of the capitals' code points
};

constexpr TPairedRange kPairedRanges[] = {
    {0x0100, 0x012F, 0}, {0x0132, 0x0137, 0}, {0x0139, 0x0148, 1}, {0x014A, 0x0177, 0},
    {0x0179, 0x017E, 1}, {0x03D8, 0x03EF, 0}, {0x0460, 0x0481, 0}, {0x048A, 0x04BF, 0},
    {0x04C1, 0x04CE, 1}, {0x04D0, 0x052F, 0},
};

// The capitals in [First, Last] whose small letters lie Offset above them.
struct TShiftedRange {
  char32_t First;   // the first capital
  char32_t Last;    // the last
  char32_t Offset;  // small letter minus capital
};

constexpr TShiftedRange kShiftedRanges[] = {
    {'A', 'Z', 32},           {0x00C0, 0x00D6, 32},     {0x00D8, 0x00DE, 32}, {0x0388, 0x038A, 37},
    {0x038E, 0x038F, 63},     {0x0391, 0x03A1, 32},     {0x03A3, 0x03AB, 32}, {0x0400, 0x040F, 80},
    {0x0410, 0x042F, 32},     {0xFF21, 0xFF3A, 32},
};

}  // namespace

std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const rtl::TUtf8Sequence sequence = rtl::Utf8SequenceAt(utf8, i);
    if (sequence.Length != 0) {
      out += sequence.CodePoint;
      i += sequence.Length;
    } else {
      out += kRawByteBase + static_cast<unsigned char>(utf8[i]);
      ++i;
    }
  }
  return out;
}

char32_t FoldedCharacter(char32_t c) {
  for (const TShiftedRange& range : kShiftedRanges)
    if (c >= range.First && c <= range.Last) return c + range.Offset;
  for (const TPairedRange& range : kPairedRanges)
    if (c >= range.First && c <= range.Last && (c & 1) == range.Parity) return c + 1;
  switch (c) {
    case 0x0178: return 0x00FF;  // Ÿ ÿ
    case 0x0386: return 0x03AC;  // Ά ά
    case 0x038C: return 0x03CC;  // Ό ό
    case 0x04C0: return 0x04CF;  // Ӏ ӏ
    default: return c;
  }
}

std::u32string FoldedCodePoints(std::string_view utf8) {
  std::u32string folded = CodePoints(utf8);
  for (char32_t& c : folded) c = FoldedCharacter(c);
  return folded;
}

}  // namespace cli
