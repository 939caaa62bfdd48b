// Path routines of the installer: backslash handling, file names without extension, and the link
// file names built from them.
#include <gtest/gtest.h>

#include "install/path_routines.h"
#include "install/shortcuts.h"

using namespace install;

namespace {

// One input and the result the routine under test must return for it.
struct PathCase {
  const char* input;     // the path given
  const char* expected;  // the routine's result
};

// An empty path becomes a lone backslash and a bare drive gains one. A path that already ends in a
// backslash, UNC share included, comes back unchanged.
TEST(InstallPathRoutines, AddBackslashAppendsExactlyOne) {
  const PathCase cases[] = {
      {"", "\\"},
      {"C:\\", "C:\\"},
      {"C:\\Program Files", "C:\\Program Files\\"},
      {"C:\\Program Files\\", "C:\\Program Files\\"},
      {"\\\\server\\share\\", "\\\\server\\share\\"},
      {"Orrindale\\Vellamix", "Orrindale\\Vellamix\\"},
      {"C:", "C:\\"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(AddBackslash(c.input), c.expected) << c.input;
}

// Only the last dot after the last backslash or colon counts, so "D:archive.tar.vma" keeps
// "archive.tar" and a dot in a folder name is ignored. A path ending in a backslash gives an empty
// name.
TEST(InstallPathRoutines, FileNameWithoutExtTakesNameAfterLastSeparatorAndDropsLastExtension) {
  const PathCase cases[] = {
      {"C:\\Prog\\Help\\Vellamix.hlp", "Vellamix"},
      {"", ""},
      {"C:\\Prog\\README", "README"},
      {"D:archive.tar.vma", "archive.tar"},
      {"C:\\dir.d\\file", "file"},
      {"C:\\Prog\\", ""},
      {"Vellamix.exe", "Vellamix"},
      {"C:\\Программы\\Архив.vma", "Архив"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(FileNameWithoutExt(c.input), c.expected) << c.input;
}

TEST(InstallPathRoutines, FolderAndNamePartsSplitAtLastBackslashOrColon) {
  EXPECT_EQ(ExtractFilePath("C:\\Prog\\Vellamix.exe"), "C:\\Prog\\");
  EXPECT_EQ(ExtractFileName("C:\\Prog\\Vellamix.exe"), "Vellamix.exe");
  // A colon alone also splits, so the drive part is the folder.
  EXPECT_EQ(ExtractFilePath("C:Vellamix.exe"), "C:");
  EXPECT_EQ(ExtractFileName("Vellamix.exe"), "Vellamix.exe");
  EXPECT_EQ(ExtractFilePath("Vellamix.exe"), "");
}

// The result is the folder, one backslash, then the description (or the target's name without
// extension when the description is empty), then .lnk. An empty folder still gets the backslash.
TEST(InstallPathRoutines, ShortcutFileNameUsesDescriptionOrTargetName) {
  EXPECT_EQ(ShortcutFileName("C:\\Windows\\Главное меню\\Программы\\Стандартные", "Архиватор Vellamix",
                             "C:\\Prog\\Vellamix.exe"),
            "C:\\Windows\\Главное меню\\Программы\\Стандартные\\Архиватор Vellamix.lnk");
  EXPECT_EQ(ShortcutFileName("C:\\Desk\\", "", "C:\\Prog\\Vellamix.exe"), "C:\\Desk\\Vellamix.lnk");
  EXPECT_EQ(ShortcutFileName("", "Link", "x.exe"), "\\Link.lnk");
}

// Case is ignored for Cyrillic too, Ё included, but a trailing space, or Е against Ё, makes two
// different names.
TEST(InstallPathRoutines, SamePathNameIgnoresLetterCaseAsTheFileSystemDoes) {
  const struct {
    const char* a;  // one path
    const char* b;  // the other
    bool same;      // Windows takes them for one file name
  } cases[] = {
      {"C:\\Program Files\\Vellamix.exe", "c:\\program files\\vellamix.exe", true},
      {"C:\\Чтение\\Ёлка", "c:\\чтение\\ёлка", true},
      {"C:\\АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "c:\\абвгдежзийклмнопрстуфхцчшщъыьэюя", true},
      {"C:\\Vellamix.exe", "C:\\Vellamix.exe ", false},
      {"C:\\Ель", "C:\\Ёль", false},
      {"", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(SamePathName(c.a, c.b), c.same) << c.a << " | " << c.b;
}

}  // namespace
