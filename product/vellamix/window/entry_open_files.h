// TOpenedEntries: the files the window has extracted so that the user could open entries with
// their programs. Each opened entry gets a folder of its own below the window's private work
// folder in the user's temporary folder (Vellamix.PROCESS\NUMBER\), which holds the entry under
// its path in the archive; the time and size of the file as extracted are kept, so that the window
// can tell when a program has changed it. Clear (and the destructor) removes the work folder with
// everything in it; a file a program still holds open stays behind and is tried again next time.
// The window asks about changed and held files (Changed, HeldOpen) before it clears them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace window {

// One entry opened.
struct TOpenedEntry {
  std::string Entry;   // its name in the archive, with the leading backslash
  std::string Folder;  // its own folder, without a trailing backslash
  std::string File;    // the extracted file: Folder followed by Entry
  FILETIME Written{};  // the file's last write when extracted or last put back
  int64_t Size = 0;    // its size then
};

class TOpenedEntries {
 public:
  TOpenedEntries() = default;
  TOpenedEntries(const TOpenedEntries&) = delete;
  TOpenedEntries& operator=(const TOpenedEntries&) = delete;
  ~TOpenedEntries() { Clear(); }

  // A new empty folder for the next entry, made (with the work folder when missing). Raises when
  // it cannot be made.
  std::string NewFolder();
  // Remembers the entry extracted into folder as it is now; gives its file.
  const TOpenedEntry& Opened(const std::string& entry, const std::string& folder);
  // The entries whose files have changed since they were extracted or last taken as they are.
  std::vector<TOpenedEntry> Changed() const;
  // The entries whose files a program holds open now (they cannot be opened without sharing).
  std::vector<TOpenedEntry> HeldOpen() const;
  // True when no entry is opened.
  bool Empty() const { return opened_.empty(); }
  // Takes the entry's file as it is now: it counts as changed only when it changes again.
  void Accept(const std::string& file);
  // Forgets every entry and removes the work folder with what it holds.
  void Clear();
  // The work folder (made or not).
  static std::string WorkFolder();

 private:
  std::vector<TOpenedEntry> opened_;  // the entries opened, in order
  int nextFolder_ = 1;                // the number of the next entry's folder
};

}  // namespace window
