// The command line's file writing in process: a folder held open is the folder written in even
// when a link is swapped in for it afterwards, a link or a file is never taken for a subfolder,
// a file or a hard link already standing at a temporary name is never written through, and an
// interruption removes the temporary file that was being written.
#include "product/cli/new_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "product/cli/open_folder.h"
#include "product/cli/run_program.h"
#include "rtl/exception.h"
#include "tests/cli/ended_by_signal.h"

using namespace cli;
using namespace rtl;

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

  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // What stands in the way of a temporary name, planted before the file is made.
  enum class TPlant { File, HardLinkToOutside };

  // Plants at name in folder a file of its own, or a hard link to outside (which must exist).
  static void Plant(TPlant plant, const fs::path& folder, const std::string& name, const fs::path& outside) {
    if (plant == TPlant::File)
      std::ofstream(folder / name, std::ios::binary) << "planted";
    else
      fs::create_hard_link(outside, folder / name);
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

TEST_F(NewFile, WhatStandsAtTheTemporaryNameIsNeverWrittenThrough) {
  std::ofstream(dir / "outside", std::ios::binary) << "outside";
  fs::create_directory(dir / "target");
  const TOpenFolder folder = TOpenFolder::Open((dir / "target").string(), false);
  for (const TPlant plant : {TPlant::File, TPlant::HardLinkToOutside}) {
    const std::string planted = UpcomingTemporaryName();
    Plant(plant, dir / "target", planted, dir / "outside");
    {
      TNewFile file(folder, "final");
      file.WriteBuffer("new contents", 12);
      file.PutInPlace();
    }
    EXPECT_EQ(Contents(dir / "target/final"), "new contents") << planted;
    EXPECT_EQ(Contents(dir / "target" / planted), plant == TPlant::File ? "planted" : "outside") << planted;
    EXPECT_EQ(Contents(dir / "outside"), "outside") << planted;
    fs::remove(dir / "target" / planted);
  }
  EXPECT_EQ(Names(dir / "target"), std::vector<std::string>{"final"});
}

TEST_F(NewFile, PackingAndExtractingStepOverFilesAndHardLinksAtTheTemporaryNames) {
  // In process, so that the temporary names are this process's: the archive written in "packed",
  // the extracted file in "out". Both folders hold the next names, taken alternately by a file
  // of their own and by a hard link to a file outside.
  static constexpr TVerb kPackAndExtract[] = {TVerb::Add, TVerb::Extract};
  constexpr TProgram kArchiver = {"vellamix", "", kPackAndExtract, ""};
  constexpr unsigned kPlanted = 8;  // names planted ahead, more than the two files made take
  std::ofstream(dir / "outside", std::ios::binary) << "outside";
  std::ofstream(dir / "source.txt", std::ios::binary) << "the packed text";
  fs::create_directory(dir / "packed");
  fs::create_directory(dir / "out");
  std::vector<std::string> planted;
  for (unsigned ahead = 0; ahead < kPlanted; ++ahead) {
    planted.push_back(UpcomingTemporaryName(ahead));
    for (const char* folder : {"packed", "out"})
      Plant(ahead % 2 == 0 ? TPlant::File : TPlant::HardLinkToOutside, dir / folder, planted.back(), dir / "outside");
  }
  const auto run = [&](std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = RunProgram(kArchiver, static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    return status;
  };
  const std::string archive = (dir / "packed/a.vma").string();
  const fs::path before = fs::current_path();
  fs::current_path(dir);  // "source.txt" is packed by its name
  EXPECT_EQ(run({"vellamix", "a", archive, "source.txt", "-q"}), 0);
  fs::current_path(before);
  EXPECT_EQ(run({"vellamix", "x", archive, "-o", (dir / "out").string(), "-q"}), 0);
  EXPECT_EQ(Contents(dir / "out/source.txt"), "the packed text");
  for (unsigned ahead = 0; ahead < kPlanted; ++ahead)
    for (const char* folder : {"packed", "out"})
      EXPECT_EQ(Contents(dir / folder / planted[ahead]), ahead % 2 == 0 ? "planted" : "outside") << folder << " " << ahead;
  EXPECT_EQ(Contents(dir / "outside"), "outside");
  EXPECT_EQ(Names(dir / "packed").size(), kPlanted + 1);
  EXPECT_EQ(Names(dir / "out").size(), kPlanted + 1);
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
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ}) {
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
