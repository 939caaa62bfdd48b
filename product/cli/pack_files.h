// Packing files into an archive (the a and /fi verbs).
//
// The archive gets the files as new entries. The entries it held are kept, copied as they are
// stored (never expanded and packed again), except those a new entry replaces: one of the same
// name, the letters A-Z compared without regard to case. Made afresh (-n), it holds the new
// entries only. Kept entries come first, in their order, then the new ones. Entries may also be
// left out by name (deleting them): the archive is then written again without them.
//
// Files that cannot be packed are named in a warning and left out, and the rest is packed: a name
// the entry-name rule refuses (entry_path.h) or with characters outside Windows-1251, a second
// file with the entry name of an earlier one (a case-twin), a file that cannot be read, and a file
// that shrinks while it is packed. A file that grows while it is packed keeps the bytes it had
// when found, and a warning names it. With StopOnError the first file that cannot be packed stops
// the pack instead, with the archive as it was; names are then checked before anything is
// written. The archive itself is never packed into itself: named on the command line it is
// refused; met inside a packed folder it is left out.
//
// An empty folder below a packed folder becomes a folder entry: its name, the folder attribute and
// no data.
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

namespace cli {

// One file to pack and the entry name it gets.
struct TPackItem {
  std::string Path;       // the file, native path
  std::string EntryName;  // its entry name, Windows-1251, beginning with a backslash
  bool Named = false;     // named on the command line (rather than found in a folder)
  int64_t Size = -1;      // its size as found, -1 when not known
  bool IsFolder = false;  // an empty folder, packed as a folder entry
  std::string Refusal;    // why it cannot be packed under its name; "" when it can
  std::string Relative;   // its native relative path, every character kept (for formats whose names hold more)
};

// The files below folder (recursively) as pack items named after their paths below it, behind
// the native relative path prefix ("" for none). Links to files are followed; what a folder walk
// leaves out (links to folders, links to nothing, pipes, sockets, devices) is told to the listener
// as a warning. A file whose name cannot be packed comes with its Refusal.
std::vector<TPackItem> CollectFolder(const std::string& folder, const std::string& prefix,
                                     TOperationListener& listener);

// What the a verb packs for a path the user named: a file as "\NAME", a folder's files as
// "\FOLDER\..." (a folder without a name of its own, such as "." or a drive, at the archive's
// root). A link named is followed: the user named it. Raises for anything else. Refusals and
// warnings as CollectFolder's.
std::vector<TPackItem> CollectNamed(const std::string& path, TOperationListener& listener);

// Raises, naming them, when what the user named holds nothing to pack: no file and no folder below
// any of the paths, only empty folders named themselves (an archive of nothing is never written;
// an empty folder inside a packed folder, or named beside files, is packed as a folder entry).
void CheckSomethingToPack(const std::vector<TPackItem>& items, const std::vector<std::string>& named);

// True when the item's file opens for reading now (a folder entry has none to open): whether its
// new entry may take the place of an entry of the same name. A file that cannot even be opened is
// skipped, and the entry it would have replaced must not be lost with it.
bool CanReplaceEntry(const TPackItem& item);

// The archive that /fi packs a folder into: FOLDER.vma beside it, named after the folder "." or
// ".." stands for. Raises when folder is no folder, or a root without a name.
std::string FolderArchive(const std::string& folder);

// How the new entries are packed.
struct TPackOptions {
  uint8_t Method = 4;                  // method asked for
  int Level = codecs::kMethod4DefaultLevel;     // the level method 4 packs at (1..9); other methods have none
  int32_t Key = 0;                     // positive: every new entry is locked with it
  std::optional<std::string> Comment;  // the new comment (native text); none keeps the archive's
  int Workers = 0;                     // files packed side by side; 0 = one per processor
  bool StopOnError = false;            // a file that cannot be packed stops the pack (else: skipped)
};

// What a pack did.
struct TPackOutcome {
  int Packed = 0;   // new entries written
  int Kept = 0;     // entries of the archive copied into the new one
  int Removed = 0;  // entries of the archive left out because they were named to be (d)
  int Skipped = 0;  // files that could not be packed, each named in a warning
  int Changed = 0;  // files that grew while packed, each named in a warning
};

// Writes the new archive in place of target's (see pack_target.h). The archive comes out the same
// (its time stamps aside) whatever the number of workers.
TPackOutcome PackFiles(TPackTarget& target, std::vector<TPackItem> items, const TPackOptions& options,
                       TOperationListener& listener);

// "Packed N files into "ARCHIVE"", with the entries kept when there are any.
std::string PackSummary(const TPackOutcome& outcome, const std::string& archive);

}  // namespace cli
