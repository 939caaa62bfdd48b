// The archive named "-": standard input for the verbs that read an archive (l, t, x, p), standard
// output for the one that writes a new one (a, in the archiver's own format).
//
// Reading: the readers read the archive at any position and from several threads, so standard
// input must be a file they can read so. A plain file read from its start is read as it is;
// anything else (a pipe, or a file read from the middle) is first copied into a private temporary
// file that has no name the moment it exists (on Linux it is unlinked at once, on Windows it is
// deleted when its last handle closes), so nothing of it is left behind, whether the program ends
// or is interrupted. That file then becomes standard input. An archive is never read from a
// terminal.
//
// Writing: the new archive is written into a temporary file (the pack's writer goes back to fill in
// what it learns late) and copied to standard output when complete. Standard output that is a
// terminal is refused: an archive is no text to show.
#pragma once

#include <optional>
#include <string>

#include "product/cli/file_handle.h"
#include "product/cli/file_status.h"
#include "rtl/stream.h"

namespace cli {

// The archive name that stands for standard input or output.
constexpr char kStandardStreamName[] = "-";

inline bool IsStandardStream(const std::string& archive) { return archive == kStandardStreamName; }

// Makes standard input the archive the verb reads under the name "-", spooled as above. Raises
// EUsageError when standard input is a terminal, EInOutError when it cannot be read or kept.
void TakeArchiveFromStandardInput();
// True when path is "-" and standard input was taken as the archive.
bool ReadsStandardInput(const std::string& path);
// A handle of its own on the archive standard input holds (after TakeArchiveFromStandardInput).
TFileHandle DuplicateStandardInput();

// Raises EUsageError when standard output is a terminal.
void CheckArchiveToStandardOutput();
// Standard output, when it is a plain file: the pack never packs it into itself.
std::optional<TFileStatus> StandardOutputStatus();
// Standard input, when it is a plain file (after TakeArchiveFromStandardInput: the archive read,
// which extraction never replaces).
std::optional<TFileStatus> StandardInputStatus();
// The folder for temporary files: TMPDIR (or /tmp) on Linux, the user's temporary folder on Windows.
std::string TemporaryFolder();
// Copies the whole of archive to standard output, in binary; raises EWriteError when standard
// output cannot take it.
void CopyToStandardOutput(rtl::TStream& archive);

}  // namespace cli
