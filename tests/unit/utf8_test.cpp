// The one UTF-8 rule: which sequences are well-formed, how long they are and what they hold.
#include "rtl/utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace rtl;

namespace {

const std::string kPrivet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
const std::string kNihongo = "\xE6\x97\xA5\xE6\x9C\xAC";                          // 日本

TEST(Utf8, CheckRefusesOverlongSurrogateAndCutSequences) {
  EXPECT_TRUE(IsUtf8(kPrivet + kNihongo + "\xF0\x9F\x98\x80"));
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xE6\x97", "\xF4\x90\x80\x80", "\x80"})
    EXPECT_FALSE(IsUtf8(bad)) << bad;
}

TEST(Utf8, EachSequenceGivesItsLengthAndCharacterAndIllFormedOnesGiveNone) {
  struct TCase {
    std::string Text;    // a text whose first sequence is read
    size_t Length;       // the length expected, 0 for none
    char32_t CodePoint;  // the character expected
  };
  const TCase cases[] = {
      {"A", 1, U'A'},
      {"\x7F", 1, 0x7F},
      {"\xC2\x80", 2, 0x80},                 // the smallest two-byte character
      {"\xD0\x9F", 2, 0x041F},               // П
      {"\xDF\xBF", 2, 0x07FF},
      {"\xE0\xA0\x80", 3, 0x0800},           // the smallest three-byte character
      {"\xE6\x97\xA5", 3, 0x65E5},           // 日
      {"\xED\x9F\xBF", 3, 0xD7FF},           // just below the surrogates
      {"\xEF\xBF\xBD", 3, 0xFFFD},
      {"\xF0\x90\x80\x80", 4, 0x10000},      // the smallest four-byte character
      {"\xF0\x9F\x98\x80", 4, 0x1F600},      // an emoji
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},     // the last code point
      {"\xC0\x80", 0, 0},                    // overlong NUL
      {"\xC1\xBF", 0, 0},                    // overlong two-byte
      {"\xE0\x9F\xBF", 0, 0},                // overlong three-byte
      {"\xF0\x8F\xBF\xBF", 0, 0},            // overlong four-byte
      {"\xED\xA0\x80", 0, 0},                // a surrogate half
      {"\xF4\x90\x80\x80", 0, 0},            // past U+10FFFF
      {"\xF5\x80\x80\x80", 0, 0},            // no such lead byte
      {"\x80", 0, 0},                        // a continuation byte alone
      {"\xE6\x97", 0, 0},                    // cut short
      {"\xE6\x41\xA5", 0, 0},                // a continuation byte missing
  };
  for (const TCase& c : cases) {
    const TUtf8Sequence sequence = Utf8SequenceAt(c.Text, 0);
    EXPECT_EQ(sequence.Length, c.Length) << testing::PrintToString(c.Text);
    if (c.Length != 0) {
      EXPECT_EQ(static_cast<uint32_t>(sequence.CodePoint), static_cast<uint32_t>(c.CodePoint));
    }
  }
}

TEST(Utf8, ASequenceIsReadWhereItStandsAndNotPastTheTextsEnd) {
  const std::string text = "a" + kNihongo;
  EXPECT_EQ(Utf8SequenceAt(text, 1).Length, 3u);
  EXPECT_EQ(Utf8SequenceAt(text, 2).Length, 0u);  // inside 日
  EXPECT_EQ(static_cast<uint32_t>(Utf8SequenceAt(text, 4).CodePoint), 0x672Cu);  // 本
  EXPECT_EQ(Utf8SequenceAt(std::string_view(text).substr(0, 3), 1).Length, 0u);  // cut by the view's end
}

}  // namespace
