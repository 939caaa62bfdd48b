// TPackTarget: the archive a pack writes into, checked before anything is touched, and replaced
// only once the new archive is complete.
//
// What may be packed into: an archive (whole: a damaged one is refused, so that adding never
// carries damage forward or hides it), an empty file, or nothing yet. A folder, a device, a link
// to nothing and any file that is not an archive are refused: packing never destroys a file by
// mistake. Unless made afresh, the archive's entries are kept for the new one to copy.
//
// Replacing: the new archive is written under a temporary name beside the archive, with the old
// archive's size reserved on the disk first (the kept entries alone take that much), flushed to
// the disk, given the old archive's permissions, and then renamed over it. The old archive is
// never written into, so a pack that fails (a full disk, an interruption) leaves it as it was. A
// link named as the archive is written through: the file it leads to is replaced and the link
// stays. An archive with more than one name (hard links) is replaced under the name packed into
// only: its other names keep the old archive, and Replace says so.
//
// A read-only archive is refused, as other archivers refuse it: its owner made it so.
//
// The archive "-" is standard output (standard_archive.h): the new archive is written into the
// temporary folder and copied to standard output once complete; nothing is kept, and a plain file
// standard output goes to is never packed into itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "product/cli/archive_reader.h"
#include "product/cli/file_status.h"
#include "product/cli/new_file.h"
#include "product/cli/open_folder.h"

namespace cli {

// The name the archive written for standard output has in messages about its temporary file.
constexpr char kStandardOutputName[] = "standard output";

class TPackTarget {
 public:
  // Checks the archive named path; raises, naming it and the reason, when it may not be packed
  // into. fresh drops the archive's entries instead of keeping them. ownFormat false: the archive
  // is of another format, which the caller reads and checks (format_verbs.h); Kept() is then none.
  TPackTarget(const std::string& path, bool fresh, bool ownFormat = true);

  const std::string& Path() const { return path_; }
  // True when file is the archive itself. A size (or -1 for unknown) that differs from the
  // archive's settles it without asking the file system.
  bool IsArchive(const std::string& file, int64_t size) const;
  // The archive whose entries are kept, or none.
  TArchiveReader* Kept() { return kept_.get(); }
  // The folder the archive is written in, and the archive's name there: where the temporary
  // files of a pack go, named after the archive in messages.
  const TOpenFolder& Folder() const { return *folder_; }
  const std::string& FileName() const { return name_; }

  // Writes the new archive through write and puts it in place of the old one. Returns a notice
  // for the user when the old archive had other names (hard links) that keep it.
  std::optional<std::string> Replace(const std::function<void(rtl::TStream& out)>& write);

 private:
  std::string path_;                       // the archive as named
  std::string name_;                       // the name of the file written: links resolved
  std::optional<TOpenFolder> folder_;      // the folder the file is written in
  std::optional<TFileStatus> existing_;    // the file there now, if any
  std::optional<TKeptMode> mode_;          // its permissions, for its replacement
  std::unique_ptr<TArchiveReader> kept_;   // the archive whose entries are kept, or none
  bool toStandardOutput_ = false;          // the archive goes to standard output
};

}  // namespace cli
