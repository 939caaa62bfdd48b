// Run-time pieces: streams, string lists, ASCII-only text rules, DOS date-time, Windows-1251 text.
#include <gtest/gtest.h>

#include <filesystem>

#include "rtl/cp1251.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"
#include "rtl/stream.h"
#include "rtl/string_list.h"

namespace {

TEST(MemoryStream, WritesGrowReadsStopAtEndSeeksAnywhere) {
  TMemoryStream stream;
  stream.WriteBuffer("abcdef", 6);
  EXPECT_EQ(stream.Size(), 6);
  stream.SetPosition(4);
  char buffer[16] = {};
  EXPECT_EQ(stream.Read(buffer, 8), 2);
  EXPECT_EQ(std::string(buffer, 2), "ef");
  EXPECT_EQ(stream.Read(buffer, 8), 0);
  // Seeking past the end is allowed; a later write fills the gap.
  stream.Seek(2, TSeekOrigin::soEnd);
  stream.WriteBuffer("x", 1);
  EXPECT_EQ(stream.Size(), 9);
  EXPECT_THROW(stream.Seek(-10, TSeekOrigin::soCurrent), EStreamError);
  stream.SetPosition(0);
  EXPECT_THROW(stream.ReadBuffer(buffer, 10), EReadError);
}

TEST(MemoryStream, CopyFromMovesExactlyCountAndFailsOnShortSource) {
  TMemoryStream source, dest;
  source.WriteBuffer("0123456789", 10);
  source.SetPosition(2);
  EXPECT_EQ(dest.CopyFrom(source, 5), 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(dest.Memory()), 5), "23456");
  EXPECT_THROW(dest.CopyFrom(source, 4), EReadError);
}

TEST(CustomMemoryStream, ReadsOutsideBytesAndRefusesWrites) {
  const char bytes[] = "hello";
  TCustomMemoryStream stream(bytes, 5);
  char buffer[5];
  stream.ReadBuffer(buffer, 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  EXPECT_THROW(stream.WriteBuffer("x", 1), EWriteError);
}

TEST(FileStream, CreatesReadsAndNamesTheFileInErrors) {
  const auto path = (std::filesystem::temp_directory_path() / "vellamix_rtl_test.bin").string();
  {
    TFileStream file(path, TFileMode::fmCreate);
    file.WriteBuffer("12345", 5);
  }
  {
    TFileStream file(path, TFileMode::fmOpenRead);
    EXPECT_EQ(file.Size(), 5);
    file.SetPosition(3);
    char buffer[2];
    file.ReadBuffer(buffer, 2);
    EXPECT_EQ(std::string(buffer, 2), "45");
  }  // closed before removal: Windows keeps open files
  std::filesystem::remove(path);
  try {
    TFileStream missing(path, TFileMode::fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message().find("vellamix_rtl_test.bin"), std::string::npos);
  }
}

// An object that counts its own destruction, to show who frees list objects.
struct CountedObject : TObject {
  explicit CountedObject(int& freed) : freed(freed) {}
  ~CountedObject() override { ++freed; }
  int& freed;
};

TEST(StringList, OwnsItsObjectsAndFindsTextsWithAsciiCaseFolded) {
  int freed = 0;
  TStringList list;
  list.AddObject("\\EULA.rtf", std::make_unique<CountedObject>(freed));
  list.AddObject("\\Файл", std::make_unique<CountedObject>(freed));
  list.Add("plain");
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Objects(2), nullptr);
  EXPECT_EQ(list.IndexOf("\\eula.RTF"), 0);
  EXPECT_EQ(list.IndexOf("\\ФАЙЛ"), -1);  // only A-Z fold
  list.Delete(0);
  EXPECT_EQ(freed, 1);
  list.Clear();
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(list.Count(), 0);
}

TEST(TextRules, OnlyAsciiLettersChangeCase) {
  EXPECT_EQ(LowerCase("C:\\Program Files\\Ёлка"), "c:\\program files\\Ёлка");
  EXPECT_EQ(UpperCase("abc-xyz"), "ABC-XYZ");
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_EQ(CompareText("ABC", "abc"), 0);
  EXPECT_GT(CompareText("abcd", "ABC"), 0);
}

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
