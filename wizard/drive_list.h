// The drive list of the install-location page: one line per fixed drive, A: to Z:, telling its
// label, drive, file system, a compression marker and the free bytes, such as
//   "System (C:) (NTFS)      12 345 678 байт свободно".
// The label is the volume name with its first character in upper case and the rest in lower
// case, where only the ASCII letters change. A line is drawn with its leading and trailing blanks
// and control characters removed, so a drive without a label begins with "(C:)".
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wizard {

// What the system tells about one fixed drive.
struct TDriveInfo {
  std::string Root;             // "C:\"
  std::string VolumeName;       // as the volume information gives it; may be empty
  std::string FileSystemName;   // such as "NTFS" or "FAT"
  DWORD FileSystemFlags = 0;    // FS_ flags of the volume
  uint64_t FreeBytes = 0;       // free clusters x sectors per cluster x bytes per sector
};

// The fixed drives of the machine, in letter order.
std::vector<TDriveInfo> FixedDrives();

std::string DriveLabel(const std::string& volumeName);
std::string DriveLineText(const TDriveInfo& drive);
// The line as it is drawn: without leading and trailing blanks and control characters.
std::string DriveLineDrawnText(const std::string& line);

}  // namespace wizard
