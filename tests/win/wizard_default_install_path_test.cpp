// The default install folder: the Program Files folder where the system keeps it, read with read
// access only, with one backslash before "Orrindale\Vellamix\".
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "wizard/default_install_path.h"

using namespace wizard;

namespace {

TEST(DefaultInstallPath, PutsOneBackslashBeforeTheProductFolder) {
  EXPECT_EQ(DefaultInstallPath("C:\\Program Files"), "C:\\Program Files\\Orrindale\\Vellamix\\");
  EXPECT_EQ(DefaultInstallPath("C:\\Program Files\\"), "C:\\Program Files\\Orrindale\\Vellamix\\");
  EXPECT_EQ(DefaultInstallPath("D:\\"), "D:\\Orrindale\\Vellamix\\");
  EXPECT_EQ(DefaultInstallPath(""), "\\Orrindale\\Vellamix\\");
}

TEST(GetProgramFilesDir, GivesTheFolderTheShellKnowsAsProgramFiles) {
  char shellFolder[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, shellFolder), S_OK);
  EXPECT_EQ(GetProgramFilesDir(), shellFolder);
  EXPECT_EQ(DefaultInstallPath(GetProgramFilesDir()), "C:\\Program Files\\Orrindale\\Vellamix\\");
}

}  // namespace
