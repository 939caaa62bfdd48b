// The command line's file writing in process: a folder held open is the folder written in even
// when a link is swapped in for it afterwards, a link or a file is never taken for a subfolder,
// and an interruption removes the temporary file that was being written.
#include "product/cli/new_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "product/cli/open_folder.h"
#include "rtl/exception.h"
#include "tests/cli/ended_by_signal.h"

namespace {

namespace fs = std::filesystem;

class NewFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vellamix_new_file_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
};

TEST_F(NewFile, AFolderHeldOpenIsWrittenInEvenWhenALinkIsSwappedInForIt) {
  fs::create_directories(dir / "t/a");
  fs::create_directory(dir / "outside");
  const TOpenFolder target = TOpenFolder::Open((dir / "t").string(), false);
  const TOpenFolder a = target.Subfolder("a");
  // Between the check of "a" and the writing of its file, "a" becomes a link to "outside".
  fs::rename(dir / "t/a", dir / "t/a.old");
  fs::create_symlink("../outside", dir / "t/a");
  {
    TNewFile file(a, "x");
    file.WriteBuffer("data", 4);
    file.PutInPlace();
  }
  EXPECT_EQ(Names(dir / "t/a.old"), std::vector<std::string>{"x"});
  EXPECT_EQ(Names(dir / "outside"), std::vector<std::string>{});
  EXPECT_THROW(target.Subfolder("a"), ENameInTheWay);
}

TEST_F(NewFile, OnlyARealFolderIsTakenForASubfolder) {
  fs::create_directory(dir / "folder");
  fs::create_symlink("folder", dir / "link");
  fs::create_symlink("nowhere", dir / "dangling");
  std::ofstream(dir / "file") << "a file";
  const TOpenFolder base = TOpenFolder::Open(dir.string(), false);
  EXPECT_EQ(base.KindOf("link"), TNameKind::Link);
  EXPECT_EQ(base.KindOf("dangling"), TNameKind::Link);
  EXPECT_EQ(base.KindOf("file"), TNameKind::File);
  EXPECT_EQ(base.KindOf("folder"), TNameKind::Folder);
  EXPECT_EQ(base.KindOf("missing"), TNameKind::Missing);
  for (const char* name : {"link", "dangling", "file"}) EXPECT_THROW(base.Subfolder(name), ENameInTheWay) << name;
  EXPECT_NO_THROW(base.Subfolder("folder"));
  EXPECT_NO_THROW(base.Subfolder("made"));
  EXPECT_TRUE(fs::is_directory(dir / "made"));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(NewFile, AFileNotPutInPlaceLeavesNothingBehind) {
  const TOpenFolder folder = TOpenFolder::Open(dir.string(), false);
  {
    TNewFile file(folder, "final");
    file.WriteBuffer("partial", 7);
    EXPECT_EQ(Names(dir).size(), 1u);
  }
  EXPECT_EQ(Names(dir), std::vector<std::string>{});
}

TEST_F(NewFile, AFileBeyondWhatTheInterruptionRegistryHoldsIsRefusedAndLeavesNothing) {
  const TOpenFolder folder = TOpenFolder::Open(dir.string(), false);
  std::vector<std::unique_ptr<TNewFile>> files;
  bool refused = false;
  while (!refused && files.size() < 100000) {
    try {
      files.push_back(std::make_unique<TNewFile>(folder, "final"));
    } catch (const Exception& e) {
      refused = true;
      EXPECT_NE(e.Message().find("Too many temporary files at once"), std::string::npos) << e.Message();
    }
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ(Names(dir).size(), files.size()) << "the refused file is not left behind";
  files.clear();
  EXPECT_EQ(Names(dir), std::vector<std::string>{});
}

TEST_F(NewFile, AnInterruptionRemovesTheTemporaryFileAndStillEndsTheProgram) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
    SCOPED_TRACE(signal);
    ExpectEndedBySignal(signal, [&] {
      const TOpenFolder folder = TOpenFolder::Open(dir.string(), false);
      TNewFile file(folder, "final");
      file.WriteBuffer("partial", 7);
      raise(signal);
    });
    EXPECT_EQ(Names(dir), std::vector<std::string>{});
  }
}

}  // namespace
