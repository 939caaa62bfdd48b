// The files of entries opened with their programs: a new folder of its own for each, below the
// window's work folder in the temporary folder; a file counts as changed when its time or size
// differs from when it was extracted, and no longer once taken as it is; a file some program holds
// open, however it shares it, is told apart; Clear removes the work folder with everything in it,
// read-only files and subfolders included.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "product/vellamix/window/entry_open_files.h"
#include "tests/support/win/utf8_files.h"
#include "win/wide_text.h"

using namespace window;
using namespace win;

namespace {

bool Exists(const std::string& path) { return win_test::utf8::FilePresent(path); }

// Puts a file where the extraction would, below folder under the entry's path.
void Extracted(const std::string& folder, const std::string& entry, const std::string& text) {
  win_test::utf8::MakeFolder(folder + entry.substr(0, entry.find_last_of('\\')));
  win_test::utf8::WriteFileText(folder + entry, text);
}

// Gives the file a last write time a minute later than it has.
void Touch(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExW(Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data));
  ULARGE_INTEGER time{{data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime}};
  time.QuadPart += 60ull * 10000000ull;
  const FILETIME later{time.LowPart, time.HighPart};
  HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetFileTime(file, nullptr, nullptr, &later);
  CloseHandle(file);
}

TEST(OpenedEntries, EachEntryHasAFolderOfItsOwnAndAChangeOfTimeOrSizeIsSeenUntilAccepted) {
  TOpenedEntries opened;
  const std::string first = opened.NewFolder();
  const std::string second = opened.NewFolder();
  EXPECT_NE(first, second);
  EXPECT_EQ(first.find(TOpenedEntries::WorkFolder() + "\\"), 0u);
  Extracted(first, "\\Документы\\отчёт.txt", "текст");
  Extracted(second, "\\a.txt", "abc");
  const TOpenedEntry& report = opened.Opened("\\Документы\\отчёт.txt", first);
  EXPECT_EQ(report.File, first + "\\Документы\\отчёт.txt");
  opened.Opened("\\a.txt", second);
  EXPECT_TRUE(opened.Changed().empty());

  Touch(first + "\\Документы\\отчёт.txt");  // saved again, same size
  win_test::utf8::WriteFileText(second + "\\a.txt", "abcd");
  const std::vector<TOpenedEntry> changed = opened.Changed();
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].Entry, "\\Документы\\отчёт.txt");
  EXPECT_EQ(changed[1].Entry, "\\a.txt");
  opened.Accept(changed[0].File);
  ASSERT_EQ(opened.Changed().size(), 1u);
  EXPECT_EQ(opened.Changed().front().Entry, "\\a.txt");
}

TEST(OpenedEntries, AFileHeldOpenIsToldApartWhateverSharingItsHolderAllows) {
  TOpenedEntries opened;
  const std::string folder = opened.NewFolder();
  Extracted(folder, "\\a.txt", "a");
  Extracted(folder, "\\b.txt", "b");
  opened.Opened("\\a.txt", folder);
  opened.Opened("\\b.txt", folder);
  EXPECT_TRUE(opened.HeldOpen().empty());
  for (const DWORD sharing : {0ul, static_cast<unsigned long>(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)}) {
    SCOPED_TRACE(sharing);
    HANDLE held = CreateFileW(Utf8ToWide(folder + "\\b.txt").c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::vector<TOpenedEntry> holding = opened.HeldOpen();
    CloseHandle(held);
    ASSERT_EQ(holding.size(), 1u);
    EXPECT_EQ(holding.front().Entry, "\\b.txt");
  }
  EXPECT_TRUE(opened.HeldOpen().empty());
}

TEST(OpenedEntries, ClearRemovesTheWorkFolderWithReadOnlyFilesAndSubfolders) {
  std::string folder;
  {
    TOpenedEntries opened;
    folder = opened.NewFolder();
    Extracted(folder, "\\Папка\\только.txt", "read-only");
    SetFileAttributesW(Utf8ToWide(folder + "\\Папка\\только.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    opened.Opened("\\Папка\\только.txt", folder);
    opened.Clear();
    EXPECT_FALSE(Exists(TOpenedEntries::WorkFolder()));
    EXPECT_TRUE(opened.Changed().empty());
    // Used again after Clear, and removed by the destructor.
    folder = opened.NewFolder();
    Extracted(folder, "\\b.txt", "b");
  }
  EXPECT_FALSE(Exists(folder));
  EXPECT_FALSE(Exists(TOpenedEntries::WorkFolder()));
}

}  // namespace
