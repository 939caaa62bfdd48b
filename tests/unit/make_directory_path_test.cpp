// MakeDirectoryPath in a temporary folder: every missing parent is created, with either
// separator, and a folder that cannot be created is named in the error.
#include "archive/make_directory_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "rtl/exception.h"

using namespace archive;
using namespace rtl;

namespace {

// Each test gets its own folder under the system's temporary directory. The name joins the run's
// random seed and the test's name, so two tests never share a folder.
class MakeDirectoryPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("vellamix_mdp_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Anything left from an earlier run is removed first, because a leftover A\B would make the
    // creation below a no-op and the checks would pass without testing anything.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

TEST_F(MakeDirectoryPathTest, CreatesEveryMissingParent) {
  const std::string base = root.string();
  MakeDirectoryPath(base + "\\A\\B\\");
  EXPECT_TRUE(std::filesystem::is_directory(root / "A" / "B"));
  MakeDirectoryPath(base + "/A/B/C");
  EXPECT_TRUE(std::filesystem::is_directory(root / "A" / "B" / "C"));
  MakeDirectoryPath(base + "\\A");  // existing: nothing happens
  // An empty path is expected to return without creating anything or throwing, so the tree made
  // above must still be there.
  MakeDirectoryPath("");
  EXPECT_TRUE(std::filesystem::is_directory(root / "A" / "B" / "C"));
}

TEST_F(MakeDirectoryPathTest, FolderThatCannotBeCreatedRaises) {
  // A plain file stands where a parent folder is needed, so file/sub cannot be created; the
  // error's text must name the path part that failed.
  std::ofstream(root / "file") << "x";
  try {
    MakeDirectoryPath((root / "file" / "sub").string());
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("file"), std::string::npos) << e.what();
  }
}

}  // namespace
