// The archives opened last: newest first, the same archive (in any letter case) once, at most
// kRecentArchiveCount of them, files that are gone left out when the list is read, the list kept
// in the product's registry key under a value of its own; and its items in the Архив menu, before
// the item given, numbered, replacing those shown before. Paths are the window's text, UTF-8: a
// name of any script is kept whole, and a list the older ANSI version wrote reads back unchanged.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_ids.h"
#include "product/vellamix/window/recent_archives.h"
#include "rtl/cp1251.h"
#include "tests/support/win/utf8_files.h"
#include "win/unique_handle.h"
#include "win/wide_text.h"

using namespace win;
using namespace window;

namespace {

constexpr char kValue[] = "Recent Archives";

// Keeps the user's list as it was before the test, and puts it back after it; the keys of the
// product's path that the test had to make go again, so that later tests find the registry as the
// setup would (a refused setup is checked to leave no product key).
class RecentArchives : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = kProductKeyPath + 1;
    for (size_t end = path.find('\\'); firstMadeKey_.empty(); end = path.find('\\', end + 1)) {
      const std::string part = path.substr(0, end);
      HKEY existing = nullptr;
      if (RegOpenKeyExA(HKEY_CURRENT_USER, part.c_str(), 0, KEY_READ, &existing) == ERROR_SUCCESS)
        RegCloseKey(existing);
      else
        firstMadeKey_ = part;
      if (end == std::string::npos) break;
    }
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "recent_archives_test";
    CreateDirectoryA(folder_.c_str(), nullptr);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kProductKeyPath + 1, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    key_.Reset(key);
    DWORD size = 0;
    if (RegQueryValueExA(key_.Get(), kValue, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
      saved_.resize(size);
      RegQueryValueExA(key_.Get(), kValue, nullptr, nullptr, reinterpret_cast<BYTE*>(saved_.data()), &size);
      hadValue_ = true;
    }
    RegDeleteValueA(key_.Get(), kValue);
  }
  void TearDown() override {
    if (hadValue_) {
      RegSetValueExA(key_.Get(), kValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(saved_.data()),
                     static_cast<DWORD>(saved_.size()));
    } else {
      RegDeleteValueA(key_.Get(), kValue);
    }
    key_.Reset();
    if (!firstMadeKey_.empty()) RegDeleteTreeA(HKEY_CURRENT_USER, firstMadeKey_.c_str());
    for (const std::string& made : made_) DeleteFileW(Utf8ToWide(made).c_str());
    RemoveDirectoryA(folder_.c_str());
  }
  std::string Archive(const std::string& name) {
    const std::string path = folder_ + "\\" + name;
    win_test::utf8::WriteFileText(path, "архив");
    made_.push_back(path);
    return path;
  }

  std::string folder_;
  std::vector<std::string> made_;
  TRegKeyHandle key_;
  std::string saved_;
  bool hadValue_ = false;
  std::string firstMadeKey_;  // the shallowest key of the product's path made by the test; "" when none was
};

TEST_F(RecentArchives, NewestFirstOnceEachAtMostTheCountAndThoseGoneLeftOut) {
  EXPECT_TRUE(ReadRecentArchives().empty());
  const std::string first = Archive("Первый.vma");
  const std::string second = Archive("Второй.vma");
  RememberRecentArchive(first);
  EXPECT_EQ(RememberRecentArchive(second), (std::vector<std::string>{second, first}));
  // Opened again, in other letters' case: moved to the top, not listed twice.
  std::wstring wideUpper = Utf8ToWide(first);
  CharUpperW(wideUpper.data());
  const std::string upper = WideToUtf8(wideUpper);
  ASSERT_NE(upper, first);
  EXPECT_EQ(RememberRecentArchive(upper), (std::vector<std::string>{upper, second}));
  EXPECT_EQ(ReadRecentArchives(), (std::vector<std::string>{upper, second}));
  // A file that is gone is left out.
  ASSERT_TRUE(DeleteFileW(Utf8ToWide(second).c_str()));
  EXPECT_EQ(ReadRecentArchives(), std::vector<std::string>{upper});
  // The newest few only.
  std::vector<std::string> many;
  for (int i = 0; i < kRecentArchiveCount + 2; ++i) many.push_back(Archive("a" + std::to_string(i) + ".vma"));
  for (const std::string& path : many) RememberRecentArchive(path);
  const std::vector<std::string> kept = ReadRecentArchives();
  ASSERT_EQ(kept.size(), static_cast<size_t>(kRecentArchiveCount));
  EXPECT_EQ(kept.front(), many.back());
  EXPECT_EQ(kept.back(), many[2]);
}

TEST_F(RecentArchives, APathOfAnyScriptIsKeptWholeAndAListTheAnsiVersionWroteReadsBackUnchanged) {
  const std::string wide = Archive("日本_Архив.vma");
  const std::string cyrillic = Archive("Старый.vma");
  EXPECT_EQ(RememberRecentArchive(wide), std::vector<std::string>{wide});
  EXPECT_EQ(ReadRecentArchives(), std::vector<std::string>{wide});
  // The older version wrote its list through the ANSI call, in Windows-1251.
  const std::string ansi = rtl::Utf8ToCp1251(cyrillic) + '\0' + '\0';
  ASSERT_EQ(RegSetValueExA(key_.Get(), kValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(ansi.data()),
                           static_cast<DWORD>(ansi.size())),
            ERROR_SUCCESS);
  EXPECT_EQ(ReadRecentArchives(), std::vector<std::string>{cyrillic});
  EXPECT_EQ(RememberRecentArchive(wide), (std::vector<std::string>{wide, cyrillic}));
}

TEST_F(RecentArchives, TheMenuShowsThemNumberedBeforeTheItemGivenAndReplacesThoseShownBefore) {
  const TMenuHandle menu(CreatePopupMenu());
  AppendMenuW(menu.Get(), MF_STRING, cmOpen, L"&Открыть...");
  AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu.Get(), MF_STRING, cmExit, L"В&ыход");
  const auto items = [&] {
    std::vector<std::string> texts;
    for (int position = 0; position < GetMenuItemCount(menu.Get()); ++position) {
      wchar_t text[128] = {};
      GetMenuStringW(menu.Get(), position, text, static_cast<int>(std::size(text)), MF_BYPOSITION);
      texts.push_back(std::to_string(GetMenuItemID(menu.Get(), position)) + " " + WideToUtf8(text));
    }
    return texts;
  };
  ShowRecentArchives(menu.Get(), cmExit, {"C:\\a\\Б.vma", "C:\\R&D.vma", "C:\\日本.vma"});
  EXPECT_EQ(items(), (std::vector<std::string>{std::to_string(cmOpen) + " &Открыть...", "0 ",
                                               std::to_string(cmRecentFirst) + " &1 C:\\a\\Б.vma",
                                               std::to_string(cmRecentFirst + 1) + " &2 C:\\R&&D.vma",
                                               std::to_string(cmRecentFirst + 2) + " &3 C:\\日本.vma",
                                               std::to_string(cmRecentFirst + kRecentArchiveCount) + " ",
                                               std::to_string(cmExit) + " В&ыход"}));
  ShowRecentArchives(menu.Get(), cmExit, {"C:\\b.vma"});
  EXPECT_EQ(items(), (std::vector<std::string>{std::to_string(cmOpen) + " &Открыть...", "0 ",
                                               std::to_string(cmRecentFirst) + " &1 C:\\b.vma",
                                               std::to_string(cmRecentFirst + kRecentArchiveCount) + " ",
                                               std::to_string(cmExit) + " В&ыход"}));
  ShowRecentArchives(menu.Get(), cmExit, {});
  EXPECT_EQ(items().size(), 3u);
}

}  // namespace
