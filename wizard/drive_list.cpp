// See drive_list.h. The free-space and volume queries are asked of each fixed drive's root; a
// query that fails leaves its figures at zero and its names empty.
#include "wizard/drive_list.h"

#include "wizard/number_format.h"

namespace wizard {

namespace {

// One size serves both name buffers and is passed as their length to GetVolumeInformationA. Both
// are zero-filled, so they read as empty text if the call fails.
constexpr int kVolumeBufferSize = 261;
constexpr DWORD kVolumeIsCompressed = 0x8000;  // FS_VOL_IS_COMPRESSED
// This gap separates the file-system part of a line from the free-space text. DriveLineDrawnText
// trims only the ends of a line, so this inner gap stays when the line is drawn.
constexpr char kSixSpaces[] = "      ";
constexpr char kCompressedMarker[] = "уплотнённый";

// Only 'a' to 'z' and 'A' to 'Z' change case. Any other byte, such as a non-ASCII letter in a
// volume name, keeps its case.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::vector<TDriveInfo> FixedDrives() {
  std::vector<TDriveInfo> drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    TDriveInfo drive;
    drive.Root = std::string(1, letter) + ":\\";
    if (GetDriveTypeA(drive.Root.c_str()) != DRIVE_FIXED) continue;
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    // uint64_t{freeClusters} makes the whole product 64-bit, so it cannot wrap at 32 bits. For
    // example, 1,000,000 clusters × 8 sectors × 512 bytes gives 4,096,000,000.
    if (GetDiskFreeSpaceA(drive.Root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) {
      drive.FreeBytes = uint64_t{freeClusters} * sectorsPerCluster * bytesPerSector;
    }
    char volumeName[kVolumeBufferSize] = {};
    char fileSystemName[kVolumeBufferSize] = {};
    DWORD serial = 0, maximumLength = 0, flags = 0;
    if (GetVolumeInformationA(drive.Root.c_str(), volumeName, kVolumeBufferSize, &serial, &maximumLength, &flags,
                              fileSystemName, kVolumeBufferSize)) {
      drive.VolumeName = volumeName;
      drive.FileSystemName = fileSystemName;
      drive.FileSystemFlags = flags;
    }
    drives.push_back(std::move(drive));
  }
  return drives;
}

std::string DriveLabel(const std::string& volumeName) {
  std::string label = volumeName;
  // For example, "SYSTEM" gives "System" and "my DISK" gives "My disk"; an empty name stays empty.
  for (size_t i = 0; i < label.size(); ++i) label[i] = i == 0 ? AsciiUpper(label[i]) : AsciiLower(label[i]);
  return label;
}

std::string DriveLineText(const TDriveInfo& drive) {
  const std::string label = DriveLabel(drive.VolumeName);
  const std::string driveName = drive.Root.substr(0, 2);
  const std::string freeText = FormatByteCount(static_cast<int64_t>(drive.FreeBytes)) + " байт свободно";
  // With an empty label the line starts " (C:)", and DriveLineDrawnText later removes that leading
  // space.
  std::string line = label + " (" + driveName + ") (" + drive.FileSystemName + ")";
  if ((drive.FileSystemFlags & kVolumeIsCompressed) != 0) line += std::string(" ") + kCompressedMarker;
  return line + kSixSpaces + freeText;
}

std::string DriveLineDrawnText(const std::string& line) {
  // The cast keeps bytes of 0x80 and above from counting as blank; as signed chars they would be
  // negative and so <= ' '. A line made only of blanks trims to empty text.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t first = 0;
  size_t last = line.size();
  while (first < last && blank(line[first])) ++first;
  while (last > first && blank(line[last - 1])) --last;
  return line.substr(first, last - first);
}

}  // namespace wizard
