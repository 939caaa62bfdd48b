// TArchiveFolders: the folders an archive's entry names make, for a view that shows one folder at
// a time. An entry named "\A\B\FILE" lies in folder "A\B" as FILE, and makes the folders "A" and
// "A\B" (each also a subfolder of the one above). Names are UTF-8, components split at
// backslashes; empty components ("\A\\B", a leading or trailing backslash)
// are passed over. Two spellings of a folder that the file system takes for one name ("Docs" and
// "DOCS") are one folder, shown as first spelt.
//
// The items of a folder are its subfolders, then its files, each in archive order; a folder's
// size is the total expanded size of the entries below it, at any depth.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vellamix {

// One item of a folder: a subfolder or an entry.
struct TFolderItem {
  bool IsFolder = false;  // a subfolder rather than an entry
  std::string Name;       // its last name component
  std::string Path;       // a subfolder's path ("A\B"); "" for an entry
  int Entry = -1;         // an entry's index among the names given; -1 for a subfolder
  int64_t Size = 0;       // an entry's expanded size, or the total of a subfolder's entries
};

class TArchiveFolders {
 public:
  // names and sizes: the entries' names and expanded sizes, in archive order. folderEntries marks
  // the folder entries (none when shorter): such an entry ("\A\B") makes the folder "A\B" and lies
  // below it, but shows in no folder as a file.
  TArchiveFolders(const std::vector<std::string>& names, const std::vector<int64_t>& sizes,
                  const std::vector<bool>& folderEntries = {});

  // True for "" (the archive's top) and for every folder the names make.
  bool Exists(const std::string& folder) const;
  // The items of the folder (see above); none for a folder that does not exist.
  std::vector<TFolderItem> ItemsOf(const std::string& folder) const;
  // The indices of the entries below the folder, at any depth, in archive order.
  std::vector<int> EntriesBelow(const std::string& folder) const;

  // The folder above ("A" for "A\B", "" for "A" and for "").
  static std::string Parent(const std::string& folder);

 private:
  struct TFolder {
    std::string Path;             // as first spelt, "" for the top
    std::vector<int> Subfolders;  // indices into folders_, in order of appearance
    std::vector<int> Files;       // entries lying directly in it, in archive order
    std::vector<int> Below;       // entries at any depth below it, in archive order
    int64_t Size = 0;             // their expanded sizes together
  };

  // The folder's index; -1 when it does not exist.
  int Find(const std::string& folder) const;

  std::vector<TFolder> folders_;      // [0] is the top
  std::map<std::u32string, int> index_;  // folded path -> index into folders_
  std::vector<std::string> names_;    // each entry's last name component
  std::vector<int64_t> sizes_;        // each entry's expanded size
};

}  // namespace vellamix
