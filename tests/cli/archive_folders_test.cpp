// The folder view's model: which subfolders and files each folder of an archive shows, with the
// sizes a folder adds up, built from the entries' names alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "product/vellamix/archive_folders.h"

using namespace vellamix;

namespace {

// An item as the test compares it: "FOLDER name path size" or "FILE name #entry size".
std::string Describe(const TFolderItem& item) {
  if (item.IsFolder) return "FOLDER " + item.Name + " " + item.Path + " " + std::to_string(item.Size);
  return "FILE " + item.Name + " #" + std::to_string(item.Entry) + " " + std::to_string(item.Size);
}

std::vector<std::string> Describe(const std::vector<TFolderItem>& items) {
  std::vector<std::string> described;
  for (const TFolderItem& item : items) described.push_back(Describe(item));
  return described;
}

struct FolderCase {
  const char* what;                      // what the case shows
  std::vector<std::string> names;        // the entries' names, in archive order
  std::string folder;                    // the folder looked at
  std::vector<std::string> items;        // what it shows
  std::vector<int> below;                // the entries below it
};

TEST(ArchiveFolders, EachFolderShowsItsSubfoldersThenItsFilesWithTheSizesBelowThem) {
  // Entry i has the size 10^i, so a folder's size says which entries it adds up.
  const FolderCase cases[] = {
      {"flat names lie at the top", {"\\a.txt", "\\b.txt"}, "", {"FILE a.txt #0 1", "FILE b.txt #1 10"}, {0, 1}},
      {"folders come before files, each in archive order",
       {"\\z.txt", "\\Docs\\r.txt", "\\Apps\\x.exe", "\\Docs\\s.txt"},
       "",
       {"FOLDER Docs Docs 1010", "FOLDER Apps Apps 100", "FILE z.txt #0 1"},
       {0, 1, 2, 3}},
      {"a folder shows only what lies directly in it",
       {"\\Docs\\r.txt", "\\Docs\\Photos\\p.bmp", "\\Docs\\Photos\\Old\\q.bmp", "\\other.txt"},
       "Docs",
       {"FOLDER Photos Docs\\Photos 110", "FILE r.txt #0 1"},
       {0, 1, 2}},
      {"a deep folder with no files of its own still shows its subfolder",
       {"\\A\\B\\C\\f"},
       "A",
       {"FOLDER B A\\B 1"},
       {0}},
      {"spellings that name one folder are one folder, spelt as first seen",
       {"\\Docs\\a", "\\DOCS\\b", "\\docs\\Sub\\c"},
       "",
       {"FOLDER Docs Docs 111"},
       {0, 1, 2}},
      {"and its path looked up in any of those spellings",
       {"\\Docs\\a", "\\DOCS\\b", "\\docs\\Sub\\c"},
       "dOcS",
       {"FOLDER Sub Docs\\Sub 100", "FILE a #0 1", "FILE b #1 10"},
       {0, 1, 2}},
      {"empty components are passed over",
       {"\\\\A\\\\f", "B\\g", "\\A\\h\\"},
       "A",
       {"FILE f #0 1", "FILE h #2 100"},
       {0, 2}},
      {"a name that is a file and a folder shows both",
       {"\\x", "\\x\\y"},
       "",
       {"FOLDER x x 10", "FILE x #0 1"},
       {0, 1}},
      {"Cyrillic names (UTF-8) are kept byte for byte",
       {"\\Док\\ф.txt"},
       "Док",
       {"FILE ф.txt #0 1"},
       {0}},
      {"a folder's Cyrillic spellings of two cases are one folder, found in either",
       {"\\Док\\ф.txt", "\\ДОК\\日本.txt", "\\док\\Ёж\\я"},
       "дОк",
       {"FOLDER Ёж Док\\Ёж 100", "FILE ф.txt #0 1", "FILE 日本.txt #1 10"},
       {0, 1, 2}},
      {"CJK names make folders too",
       {"\\日本\\東京.txt"},
       "日本",
       {"FILE 東京.txt #0 1"},
       {0}},
      {"a folder that does not exist shows nothing", {"\\A\\f"}, "B", {}, {}},
      {"a file's name is no folder", {"\\A\\f"}, "A\\f", {}, {}},
      {"an empty archive shows an empty top", {}, "", {}, {}},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int64_t> sizes;
    for (size_t i = 0; i < c.names.size(); ++i) sizes.push_back(static_cast<int64_t>(std::pow(10, i)));
    const TArchiveFolders folders(c.names, sizes);
    EXPECT_EQ(Describe(folders.ItemsOf(c.folder)), c.items);
    EXPECT_EQ(folders.EntriesBelow(c.folder), c.below);
    EXPECT_EQ(folders.Exists(c.folder), c.folder.empty() || !c.items.empty());
  }
}

TEST(ArchiveFolders, AFolderEntryMakesItsFolderAndIsNoFileOfTheOneAbove) {
  // \Docs and \Empty are folder entries (as ZIP and LZH archives hold them); \Docs\a is a file.
  const std::vector<std::string> names = {"\\Docs", "\\Docs\\a", "\\Empty", "\\x"};
  const TArchiveFolders folders(names, {0, 10, 0, 1}, {true, false, true, false});
  EXPECT_EQ(Describe(folders.ItemsOf("")),
            (std::vector<std::string>{"FOLDER Docs Docs 10", "FOLDER Empty Empty 0", "FILE x #3 1"}));
  EXPECT_EQ(Describe(folders.ItemsOf("Docs")), std::vector<std::string>{"FILE a #1 10"});
  EXPECT_TRUE(folders.Exists("Empty"));
  EXPECT_TRUE(folders.ItemsOf("Empty").empty());
  // Choosing the folder chooses its folder entry with what lies below it.
  EXPECT_EQ(folders.EntriesBelow("Docs"), (std::vector<int>{0, 1}));
  EXPECT_EQ(folders.EntriesBelow("Empty"), std::vector<int>{2});
}

TEST(ArchiveFolders, TheFolderAboveDropsTheLastComponent) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"A", ""}, {"A\\B", "A"}, {"A\\B\\C", "A\\B"}, {"\\A\\B\\", "A"},
  };
  for (const auto& [folder, parent] : cases) EXPECT_EQ(TArchiveFolders::Parent(folder), parent) << folder;
}

}  // namespace
