// Packing files into an archive (the a and /fi verbs).
//
// The archive gets the files as new entries. The entries it held are kept, copied as they are
// stored (never expanded and packed again), except those a new entry replaces: one of the same
// name, the letters A-Z compared without regard to case. Made afresh (-n), it holds the new
// entries only. Kept entries come first, in their order, then the new ones. Entries may also be
// left out by name (deleting them): the archive is then written again without them.
//
// Before anything is written every new entry name is checked: a name the entry-name rule refuses
// (entry_path.h), characters outside Windows-1251, and two files with one entry name refuse the
// whole pack. The archive itself is never packed into itself: named on the command line it is
// refused; met inside a packed folder it is left out.
//
// The listener is told the totals (the new entries and their files' bytes) and then of each new
// entry, in their order; a listener that cancels stops the pack, raising EOperationCancelled, and
// the archive stays as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codecs/method4/method4_levels.h"
#include "product/cli/operation_listener.h"
#include "product/cli/pack_target.h"

// One file to pack and the entry name it gets.
struct TPackItem {
  std::string Path;       // the file, native path
  std::string EntryName;  // its entry name, Windows-1251, beginning with a backslash
  bool Named = false;     // named on the command line (rather than found in a folder)
  int64_t Size = -1;      // its size as found, -1 when not known
};

// The files below folder (recursively) as pack items named after their paths below it, behind
// the native relative path prefix ("" for none). Links to files are followed; what a folder walk
// leaves out (links to folders, links to nothing, pipes, sockets, devices) is told to the listener
// as a warning. Raises for a file whose name cannot be packed.
std::vector<TPackItem> CollectFolder(const std::string& folder, const std::string& prefix,
                                     TOperationListener& listener);

// What the a verb packs for a path the user named: a file as "\NAME", a folder's files as
// "\FOLDER\..." (a folder without a name of its own, such as "." or a drive, at the archive's
// root). A link named is followed: the user named it. Raises for anything else, and for a name
// that cannot be packed. Warnings as CollectFolder's.
std::vector<TPackItem> CollectNamed(const std::string& path, TOperationListener& listener);

// The archive that /fi packs a folder into: FOLDER.vma beside it. Raises when folder is no folder.
std::string FolderArchive(const std::string& folder);

// How the new entries are packed.
struct TPackOptions {
  uint8_t Method = 4;                  // method asked for
  int Level = Method4DefaultLevel;     // the level method 4 packs at (1..9); other methods have none
  int32_t Key = 0;                     // positive: every new entry is locked with it
  std::optional<std::string> Comment;  // the new comment (native text); none keeps the archive's
  TEntrySelection Removed;             // entries of the archive left out: those it lists
  int Workers = 0;                     // files packed side by side; 0 = one per processor
};

// What a pack did.
struct TPackOutcome {
  int Packed = 0;   // new entries written
  int Kept = 0;     // entries of the archive copied into the new one
  int Removed = 0;  // entries of the archive left out because they were named to be
};

// Writes the new archive in place of target's (see pack_target.h). The archive comes out the same
// (its time stamps aside) whatever the number of workers.
TPackOutcome PackFiles(TPackTarget& target, const std::vector<TPackItem>& items, const TPackOptions& options,
                       TOperationListener& listener);

// "Packed N files into "ARCHIVE"", with the entries kept when there are any.
std::string PackSummary(const TPackOutcome& outcome, const std::string& archive);
