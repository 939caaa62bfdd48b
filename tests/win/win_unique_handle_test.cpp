// TUniqueHandle over real Win32 handles: a file held open (without sharing) by a holder cannot be
// opened a second time, so whether the holder has closed it shows in the file system. The holder
// closes on destruction and on Reset, hands the handle on when moved, gives it up on Release, and
// takes the invalid value of its kind for "no handle".
#include "win/unique_handle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/win/read_back.h"
#include "tests/support/win/scratch_folder.h"

using namespace win;

namespace {

class UniqueHandle : public ::testing::Test {
 protected:
  void SetUp() override { win_test::WriteFileText(path_, "held"); }

  // The file opened for reading without sharing.
  HANDLE OpenExclusive() const {
    return CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  // True when the file is held open by someone: it cannot be opened again.
  bool Held() const {
    TFileHandle probe(OpenExclusive());
    return !probe;
  }

  win_test::ScratchFolder scratch_{"vellamix-handle"};
  std::string path_ = scratch_.Path() + "file.bin";
};

TEST_F(UniqueHandle, ClosesTheFileWhenDestroyedAndWhenReset) {
  {
    TFileHandle file(OpenExclusive());
    ASSERT_TRUE(file);
    EXPECT_TRUE(Held());
  }
  EXPECT_FALSE(Held());

  TFileHandle file(OpenExclusive());
  ASSERT_TRUE(file);
  file.Reset();
  EXPECT_FALSE(file);
  EXPECT_FALSE(Held());
}

TEST_F(UniqueHandle, MoveHandsTheFileOnAndReleaseGivesItUp) {
  TFileHandle first(OpenExclusive());
  ASSERT_TRUE(first);
  TFileHandle second;
  {
    TFileHandle moved(std::move(first));
    EXPECT_FALSE(first);
    second = std::move(moved);
  }
  EXPECT_TRUE(Held()) << "a moved-from holder closed the file";
  const HANDLE raw = second.Release();
  EXPECT_FALSE(second);
  EXPECT_TRUE(Held()) << "Release closed the file";
  CloseHandle(raw);
  EXPECT_FALSE(Held());
}

TEST_F(UniqueHandle, TheInvalidValueOfEachKindIsNoHandle) {
  // CreateFile reports failure with INVALID_HANDLE_VALUE, FindFirstFile too.
  TFileHandle missing(CreateFileA((scratch_.Path() + "missing.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  0, nullptr));
  EXPECT_FALSE(missing);
  WIN32_FIND_DATAA found{};
  TFindHandle search(FindFirstFileA((scratch_.Path() + "*.none").c_str(), &found));
  EXPECT_FALSE(search);
  TFindHandle files(FindFirstFileA((scratch_.Path() + "*.bin").c_str(), &found));
  EXPECT_TRUE(files);
  EXPECT_EQ(std::string(found.cFileName), "file.bin");
  // Registry keys are null when absent; Put receives a key that an opening call makes.
  TRegKeyHandle key;
  EXPECT_FALSE(key);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, key.Put()), ERROR_SUCCESS);
  EXPECT_TRUE(key);
}

}  // namespace
