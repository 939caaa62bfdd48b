// The archives opened last: newest first, the same archive (in any letter case) once, at most
// kRecentArchiveCount of them, files that are gone left out when the list is read, the list kept
// in the product's registry key under a value of its own; and its items in the Архив menu, before
// the item given, numbered, replacing those shown before.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_ids.h"
#include "product/vellamix/window/recent_archives.h"
#include "tests/support/win/read_back.h"
#include "win/unique_handle.h"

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
    for (const std::string& made : made_) DeleteFileA(made.c_str());
    RemoveDirectoryA(folder_.c_str());
  }
  std::string Archive(const std::string& name) {
    const std::string path = folder_ + "\\" + name;
    win_test::WriteFileText(path, "архив");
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
  std::string upper = first;
  CharUpperA(upper.data());
  EXPECT_EQ(RememberRecentArchive(upper), (std::vector<std::string>{upper, second}));
  EXPECT_EQ(ReadRecentArchives(), (std::vector<std::string>{upper, second}));
  // A file that is gone is left out.
  ASSERT_TRUE(DeleteFileA(second.c_str()));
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

TEST_F(RecentArchives, TheMenuShowsThemNumberedBeforeTheItemGivenAndReplacesThoseShownBefore) {
  const TMenuHandle menu(CreatePopupMenu());
  AppendMenuA(menu.Get(), MF_STRING, cmOpen, "&Открыть...");
  AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu.Get(), MF_STRING, cmExit, "В&ыход");
  const auto items = [&] {
    std::vector<std::string> texts;
    for (int position = 0; position < GetMenuItemCount(menu.Get()); ++position) {
      char text[128] = {};
      GetMenuStringA(menu.Get(), position, text, sizeof text, MF_BYPOSITION);
      texts.push_back(std::to_string(GetMenuItemID(menu.Get(), position)) + " " + text);
    }
    return texts;
  };
  ShowRecentArchives(menu.Get(), cmExit, {"C:\\a\\Б.vma", "C:\\R&D.vma"});
  EXPECT_EQ(items(), (std::vector<std::string>{std::to_string(cmOpen) + " &Открыть...", "0 ",
                                               std::to_string(cmRecentFirst) + " &1 C:\\a\\Б.vma",
                                               std::to_string(cmRecentFirst + 1) + " &2 C:\\R&&D.vma",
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
