// The window's work on archives. Every operation is carried out by the command line's library,
// with the same rules and safety as its verbs: a new archive is written under a temporary name and
// put in place only once it is complete, each extracted file likewise, nothing is written outside
// the target folder, and an entry that fails is told to the job while the others are still done.
// The operations run on a job's worker thread with the job's progress as their listener: they tell
// it the totals of the work and each entry's bytes, so that its progress window shows the share of
// the whole work, and they stop when it answers that the user cancelled.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "product/cli/extract_entries.h"
#include "product/cli/pack_files.h"
#include "product/cli/test_entries.h"
#include "product/vellamix/window/job_progress.h"

namespace window {

// Creates an empty archive at path, or empties the archive there; anything else there is refused.
void CreateArchive(const std::string& path);

// Adds files and folders to the archive as the a verb does (a folder's files as "\FOLDER\..."),
// keeping its entries except those of the same names, packing at the level (1..9). A key other
// than 0 locks the new entries with it; it is tried on the smallest locked entry first, as below.
// An archive of another format (formatName "ZIP" or "LZH", "" for ours) gets its new entries in
// its own format, its entries copied as stored, its old names read and written in nameCodePage.
cli::TPackOutcome AddToArchive(const std::string& archive, const std::vector<std::string>& paths, int32_t key, int level,
                          TJobProgress& progress, const std::string& formatName = "",
                          int nameCodePage = cli::kDefaultNameCodePage);

// The folder given to PackFolderIntoArchive holds no file to pack: no archive is written.
class ENothingToPack : public std::exception {
 public:
  const char* what() const noexcept override { return "nothing to pack"; }
};

// Packs the files below folder into FolderArchive(folder) as the /fi command line does, at the
// level; raises ENothingToPack, writing nothing, when there is no file below it.
cli::TPackOutcome PackFolderIntoArchive(const std::string& folder, int level, TJobProgress& progress);

// What ExtractFromArchive did.
struct TWindowExtraction {
  cli::TExtraction Done;    // files written, kept and failed
  std::string Damage;  // the damage of the archive that ended the extraction after the whole entries
                       // before it were written (its message); "" when there was none
};

// Extracts the entries named (every entry when names is empty) into folder, made when missing.
// When any of them is locked, the key is tried on the smallest of those first: a wrong key
// raises EWrongKey before anything is written. The old names of another format are read in
// nameCodePage. Of a damaged archive of ours, the whole entries before the damage are written
// and the damage is given back.
TWindowExtraction ExtractFromArchive(const std::string& archive, const std::string& folder, int32_t key,
                                     const std::vector<std::string>& names, TJobProgress& progress,
                                     int nameCodePage = cli::kDefaultNameCodePage);

// Tests the entries named (every entry when names is empty), the key tried first as above.
cli::TTestOutcome TestArchiveEntries(const std::string& archive, int32_t key, const std::vector<std::string>& names,
                                TJobProgress& progress, int nameCodePage = cli::kDefaultNameCodePage);

// Writes the archive again without the entries named, keeping the others as they are stored; an
// archive of another format as the d verb does (its old names read in nameCodePage).
void DeleteFromArchive(const std::string& archive, const std::vector<std::string>& names, TJobProgress& progress,
                       int nameCodePage = cli::kDefaultNameCodePage);

}  // namespace window
