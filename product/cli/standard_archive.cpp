// The archive named "-": what both platforms share, whether standard input was taken as the
// archive and the copy of a finished archive to standard output.
#include "product/cli/standard_archive.h"

#include "product/cli/command_line.h"
#include "product/cli/console_text.h"
#include "product/cli/new_file.h"
#include "product/cli/output_streams.h"
#include "product/cli/standard_archive_platform.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

namespace {

bool standardInputTaken = false;  // "-" names standard input: set once, before any reading

}  // namespace

void TakeArchiveFromStandardInput() {
  if (StandardInputIsTerminal())
    throw EUsageError("Standard input is a terminal, not an archive: pass one through a pipe or name it");
  MakeStandardInputReadableAnywhere();
  standardInputTaken = true;
}

bool ReadsStandardInput(const std::string& path) { return standardInputTaken && IsStandardStream(path); }

void CheckArchiveToStandardOutput() {
  if (IsTerminal(stdout))
    throw EUsageError("Standard output is a terminal: send the archive to a file or a pipe (a - PATH... > ARCHIVE)");
}

void CopyToStandardOutput(TStream& archive) {
  TStandardOutputStream out;
  archive.SetPosition(0);
  out.CopyFrom(archive, archive.Size());
  out.Flush();
}

void RaiseSpoolError(const std::string& folder) {
  const std::string failure = "Cannot keep standard input in \"" + folder + "\" to read the archive. ";
  if (LastErrorIsDiskFull()) throw EDiskFull(failure + LastErrorReason());
  throw EWriteError(failure + LastErrorReason());
}

}  // namespace cli
