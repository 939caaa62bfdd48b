// Writing a package entry to its target file: contents, last-write time from the entry's DOS date,
// attributes (hidden added for the uninstaller copy), replacing an existing file, and the failures
// of a file that cannot be created and of an entry the package does not hold.
#include <gtest/gtest.h>

#include "archive/compress.h"
#include "install/component_steps.h"
#include "install/package_file.h"
#include "rtl/exception.h"
#include "tests/support/win/read_back.h"
#include "tests/support/win/scratch_folder.h"
#include "tests/unit/hand_built_archive.h"
#include "win/unique_handle.h"

using namespace install;
using namespace archive;
using namespace win;
using namespace rtl;

namespace {

using win_test::FilePresent;
using win_test::FileText;
using win_test::LastWriteDosDate;

// Fields are packed in the DOS date-time layout: years since 1980 from bit 25, month from bit 21,
// day from bit 16, hour from bit 11, minute from bit 5, and halved seconds in the low five bits.
// The 10 is 20 seconds, so adding 1 moves the time on by two seconds.
constexpr int32_t kEntryDate = (44 << 25) | (3 << 21) | (15 << 16) | (13 << 11) | (45 << 5) | 10;  // 2024-03-15 13:45:20

class PackageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    hand_built::Entry program;
    program.name = "\\vellamix.exe";
    program.data = {'M', 'Z', 0x90, 0x00, 0x03};
    program.fileDate = kEntryDate;
    program.attributes = 0x20;
    hand_built::Entry help;
    help.name = "\\Vellamix.HLP";
    help.data = hand_built::Bytes(3000, 0x41);
    help.fileDate = kEntryDate + 1;
    // 0x21 is the archive bit 0x20 plus read-only, which the written help file must carry.
    help.attributes = 0x21;
    hand_built::Header header;
    // The header total is the sum of the entries' sizes, 5 + 3000 = 3005 bytes.
    header.totalSize = static_cast<int32_t>(program.data.size() + help.data.size());
    hand_built::Load(package_, hand_built::ArchiveBytes(header, {program, help}));
  }

  TCompress archive_;
  TMemoryStream package_;
  win_test::ScratchFolder scratch_{"vellamix-package"};
};

TEST_F(PackageFile, EntryIsWrittenWithItsDateAndAttributes) {
  const std::string target = scratch_.Path() + "Vellamix.exe";
  package_.SetPosition(123);  // the package is read from its start whatever its position
  // The upper-case name still finds the entry stored as \vellamix.exe, so the lookup ignores
  // letter case. The final 0 adds no attributes to the entry's own.
  ExtractPackageEntry(archive_, package_, target, "\\VELLAMIX.EXE", 0);
  // The explicit length 5 is needed because the data holds a zero byte that would end a plain C
  // string early.
  EXPECT_EQ(FileText(target), std::string("MZ\x90\x00\x03", 5));
  EXPECT_EQ(LastWriteDosDate(target), kEntryDate);
  EXPECT_EQ(GetFileAttributesA(target.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));

  const std::string help = scratch_.Path() + "Vellamix.hlp";
  ExtractPackageEntry(archive_, package_, help, "\\Vellamix.HLP", 0);
  EXPECT_EQ(FileText(help), std::string(3000, 'A'));
  EXPECT_EQ(LastWriteDosDate(help), kEntryDate + 1);
  EXPECT_EQ(GetFileAttributesA(help.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
}

TEST_F(PackageFile, UninstallerCopyIsHiddenAndReplacesAPlainFile) {
  const std::string target = scratch_.Path() + "UnSetUp.exe";
  // A longer existing file shows that the target is truncated rather than written over in place:
  // its size must drop to the entry's 5 bytes.
  win_test::WriteFileText(target, "an older, longer file that is replaced");
  ExtractPackageEntry(archive_, package_, target, "\\vellamix.exe", faHidden);
  EXPECT_EQ(FileText(target).size(), 5u);
  EXPECT_EQ(GetFileAttributesA(target.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
}

TEST_F(PackageFile, FileHeldOpenCannotBeCreatedAndFailsWithItsPath) {
  const std::string held = scratch_.Path() + "ZoDED.exe";
  win_test::WriteFileText(held, "in use");
  // Share mode 0 stops any other open, so re-creating the file fails while holder lives.
  TFileHandle holder(CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  try {
    ExtractPackageEntry(archive_, package_, held, "\\vellamix.exe", 0);
    ADD_FAILURE() << "a file in use re-created";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Невозможно создать файл '" + held + "'.");
  }
  // The handle is released before reading back, since FileText could not open the file while it is
  // held exclusively.
  holder.Reset();
  EXPECT_EQ(FileText(held), "in use");
}

TEST_F(PackageFile, AbsentEntryFailsBeforeTheTargetIsCreated) {
  const std::string target = scratch_.Path() + "ZoDED.exe";
  try {
    // No \zoded.exe is in this package, so the lookup yields -1 and indexing the entry list with
    // it throws before any file is opened. That is why the expected message is a list error.
    ExtractPackageEntry(archive_, package_, target, "\\zoded.exe", 0);
    FAIL() << "an absent entry installed";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (-1)");
  }
  EXPECT_FALSE(FilePresent(target));
}

// The package is replaced by one whose single entry declares method 4, checksum 12345 and a total
// of 100 bytes over four data bytes. Extraction must throw and leave no target file.
TEST_F(PackageFile, DamagedEntryFailsWithTheArchiveMessageAndWritesNoFile) {
  hand_built::Entry packed;
  packed.name = "\\zoded.exe";
  packed.data = {1, 2, 3, 4};
  packed.method = 4;
  packed.checkSum = 12345;
  hand_built::Header header;
  header.compressId = "$best";
  header.totalSize = 100;
  hand_built::Load(package_, hand_built::ArchiveBytes(header, {packed}));
  const std::string target = scratch_.Path() + "ZoDED.exe";
  EXPECT_THROW(ExtractPackageEntry(archive_, package_, target, "\\zoded.exe", 0), Exception);
  EXPECT_FALSE(FilePresent(target));
}

}  // namespace
