// The drive list of the install-location page: label case rules, the line's layout with and
// without the compression marker, the drawn text, and the fixed drives Wine reports.
#include <windows.h>

#include <gtest/gtest.h>

#include "wizard/drive_list.h"
#include "wizard/number_format.h"

using namespace wizard;

namespace {

// Only ASCII letters change case. Non-ASCII bytes pass through untouched, so "диск D" keeps its
// lowercase first letter, and a leading digit stays as it is.
TEST(DriveLabel, CapitalisesTheFirstLetterAndLowersTheRestOfTheAsciiLetters) {
  struct Case {
    const char* volume;
    const char* label;
  };
  const Case cases[] = {
      {"SYSTEM", "System"},     {"data DISK", "Data disk"}, {"system", "System"}, {"", ""},
      {"Система", "Система"},   // Cyrillic stays as it is
      {"диск D", "диск d"},     // only A-Z and a-z change case
      {"2024_BACKUP", "2024_backup"},
  };
  for (const Case& c : cases) EXPECT_EQ(DriveLabel(c.volume), c.label) << c.volume;
}

TEST(DriveLineText, ListsLabelDriveFileSystemAndFreeBytes) {
  // The expected line takes the number from FormatByteCount, so the test follows that formatting
  // rather than a literal figure.
  const std::string free = FormatByteCount(5368709120LL);
  TDriveInfo drive{.Root = "D:\\", .VolumeName = "DATA", .FileSystemName = "NTFS", .FreeBytes = 5368709120ULL};
  // The line is the label, the drive from Root in parentheses, the file system in parentheses, six
  // spaces, the number, and then the trailing words.
  EXPECT_EQ(DriveLineText(drive), "Data (D:) (NTFS)      " + free + " байт свободно");

  // FS_CASE_SENSITIVE is set alongside the compression bit to show that other flags add nothing to
  // the line.
  drive.FileSystemFlags = FS_CASE_SENSITIVE | 0x8000;  // FS_VOL_IS_COMPRESSED
  drive.FileSystemName = "FAT";
  EXPECT_EQ(DriveLineText(drive), "Data (D:) (FAT) уплотнённый      " + free + " байт свободно");
}

TEST(DriveLineText, WithoutFreeBytesShowsNoNumberAndWithoutLabelIsDrawnFromTheDrive) {
  const TDriveInfo drive{.Root = "C:\\", .VolumeName = "", .FileSystemName = "NTFS", .FreeBytes = 0};
  const std::string line = DriveLineText(drive);
  // An empty label leaves a leading space. Zero free bytes leaves out the number but keeps the
  // spaces around where it would stand.
  EXPECT_EQ(line, " (C:) (NTFS)       байт свободно");
  // DriveLineDrawnText trims spaces, tabs, CR and LF from both ends and leaves the inner spacing
  // alone.
  EXPECT_EQ(DriveLineDrawnText(line), "(C:) (NTFS)       байт свободно");
  EXPECT_EQ(DriveLineDrawnText("\t Label (C:) (FAT)  \r\n"), "Label (C:) (FAT)");
}

TEST(FixedDrives, ListsOnlyFixedDrivesInLetterOrderWithTheirVolumeData) {
  const std::vector<TDriveInfo> drives = FixedDrives();
  ASSERT_FALSE(drives.empty());
  EXPECT_EQ(drives.front().Root, "C:\\") << "C: is Wine's first fixed drive";
  // Each entry must be a fixed drive, and the roots must rise strictly, which rules out
  // duplicates.
  for (size_t i = 0; i < drives.size(); ++i) {
    EXPECT_EQ(GetDriveTypeA(drives[i].Root.c_str()), static_cast<UINT>(DRIVE_FIXED)) << drives[i].Root;
    if (i > 0) {
      EXPECT_LT(drives[i - 1].Root, drives[i].Root);
    }
  }
  EXPECT_FALSE(drives.front().FileSystemName.empty());
  ULARGE_INTEGER available{}, total{}, free{};
  ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", &available, &total, &free));
  EXPECT_GT(drives.front().FreeBytes, 0u);
  // The free bytes must be positive and no more than the drive's total size as the API reports it.
  EXPECT_LE(drives.front().FreeBytes, total.QuadPart);
}

}  // namespace
