// TArchiveContents: the archive the window shows: its file and its entries as their records
// describe them, in archive order, read by the command line's archive reader, which refuses a
// file that is no archive and an archive that is damaged or cut short as the l verb does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace window {

// One entry of the archive, from its record.
struct TArchiveEntry {
  std::string Name;            // entry name, Windows-1251, with its leading backslash
  int32_t ExpandedSize = 0;    // bytes after expansion
  int32_t CompressedSize = 0;  // bytes stored
  int32_t FileDate = 0;        // MS-DOS date-time of the packed file
  uint16_t Attributes = 0;     // Windows attribute bits of the packed file
  uint8_t Method = 0;          // method number
  bool Locked = false;         // opens only with the archive's key
};

class TArchiveContents {
 public:
  // Reads the archive's entries; raises as the archive reader does.
  static TArchiveContents Read(const std::string& path);

  const std::string& Path() const { return path_; }
  const std::vector<TArchiveEntry>& Entries() const { return entries_; }
  int64_t ExpandedTotal() const;
  int64_t CompressedTotal() const;
  // The indices of every entry, in archive order.
  std::vector<int> AllIndices() const;
  // True when any of the entries of these indices is locked.
  bool AnyLocked(const std::vector<int>& indices) const;

 private:
  std::string path_;                    // the archive file
  std::vector<TArchiveEntry> entries_;  // its entries, in archive order
};

}  // namespace window
