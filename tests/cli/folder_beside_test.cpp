// The folder beside an archive, the one rule of the open verb and of the window's extract dialog:
// the archive's name without its extension, numbered "NAME (2)", "NAME (3)"... while taken, and a
// refusal when every number up to 1000 is.
#include "product/cli/folder_beside.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rtl/exception.h"

using namespace cli;
using namespace rtl;

namespace {

TEST(FolderBeside, IsTheArchivesNameWithoutExtensionNumberedWhileTaken) {
  struct TCase {
    const char* archive;            // the archive's path
    std::set<std::string> taken;    // the names where something stands
    const char* expected;           // the folder given
  };
  const TCase cases[] = {
      {"dir/Архив.vma", {}, "dir/Архив"},
      {"dir/Архив.vma", {"dir/Архив"}, "dir/Архив (2)"},
      {"dir/Архив.vma", {"dir/Архив", "dir/Архив (2)"}, "dir/Архив (3)"},
      {"dir/Архив.vma", {"dir/Архив (2)"}, "dir/Архив"},
      // An archive without an extension stands at its own stem: its folder is numbered.
      {"dir/archive", {"dir/archive"}, "dir/archive (2)"},
      {"a.b.vmt", {}, "a.b"},
      {"plain.vma", {}, "plain"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> asked;
    const std::string folder = FolderBeside(c.archive, [&](const std::string& candidate) {
      asked.push_back(candidate);
      return c.taken.count(candidate) == 0;
    });
    EXPECT_EQ(folder, c.expected) << c.archive;
    EXPECT_EQ(asked.back(), c.expected) << "the name given is the first one free: " << c.archive;
  }
}

TEST(FolderBeside, GivesUpAfterAThousandNames) {
  int asked = 0;
  EXPECT_THROW(FolderBeside("dir/full.vma", [&](const std::string&) { return ++asked, false; }), Exception);
  EXPECT_EQ(asked, 1000);
}

}  // namespace
