// TArchiveContents: the archive the window shows: its file and its entries as the archive
// describes them, in archive order. The archiver's own format is read by the command line's
// archive reader; ZIP and LZH archives (recognised by their content, format_archive.h) by their
// format's reader, their old names read in the code page chosen. A file that is no archive is
// refused as the l verb refuses it.
//
// An archive of ours that is damaged or cut short is still read: its entries up to the damage
// (each whole: a record whose data runs past the end of the file ends the walk before it) are
// listed, and Damage says what is wrong, in Russian, for the line above the list; the operations
// recover those same entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cli { class TFormatArchive; }

namespace window {

// One entry of the archive.
struct TArchiveEntry {
  std::string Name;            // entry name in the window's text (UTF-8), whole, with its leading
                               // backslash and backslashes between its folders
  int64_t ExpandedSize = 0;    // bytes after expansion
  int64_t CompressedSize = 0;  // bytes stored
  int32_t FileDate = 0;        // MS-DOS date-time of the packed file
  uint16_t Attributes = 0;     // Windows attribute bits of the packed file
  uint8_t Method = 0;          // method number (the archiver's own format)
  std::string MethodName;      // the method as another format names it ("Deflate", "-lh5-"); "" for ours
  bool Folder = false;         // a folder entry: no data, a folder of the view
  bool Locked = false;         // opens only with the archive's key
};

class TArchiveContents {
 public:
  // Reads the archive's entries, old names of other formats in nameCodePage; raises as the
  // archive reader does for a file that is no archive and for another format's damaged list.
  static TArchiveContents Read(const std::string& path, int nameCodePage);

  const std::string& Path() const { return path_; }
  const std::vector<TArchiveEntry>& Entries() const { return entries_; }
  // The format's name for an archive of another format ("ZIP", "LZH"); "" for the archiver's own.
  const std::string& FormatName() const { return formatName_; }
  // What is wrong with a damaged archive of ours, one Russian sentence; "" when it is whole.
  const std::string& Damage() const { return damage_; }
  int64_t ExpandedTotal() const;
  int64_t CompressedTotal() const;
  // The indices of every entry, in archive order.
  std::vector<int> AllIndices() const;
  // True when any of the entries of these indices is locked.
  bool AnyLocked(const std::vector<int>& indices) const;

 private:
  // Takes the entries the archive's reader found, and its damage.
  void Read(const cli::TFormatArchive& archive);

  std::string path_;                    // the archive file
  std::vector<TArchiveEntry> entries_;  // its entries, in archive order
  std::string formatName_;              // another format's name, or "" (ours)
  std::string damage_;                  // what is wrong with it, or ""
};

}  // namespace window
