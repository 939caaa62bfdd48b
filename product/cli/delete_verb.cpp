// d: deletes the entries chosen by name or pattern (entry_selection.h). The archive is read
// first, in whatever format it is: a damaged one is refused, a name or pattern that matches
// nothing is reported, and when nothing matches at all the archive is not touched. Otherwise the
// archive is written again without them: the other entries' stored bytes are copied as they are,
// so no key is needed, and the new archive replaces the old one only once it is complete. Every
// format is written by its format's writer (format_verbs.h).
#include "product/cli/console_text.h"
#include "product/cli/format_verbs.h"
#include "product/cli/verbs.h"

namespace cli {

int DeleteVerb(const TCommandLine& line, TOperationListener& listener) {
  std::unique_ptr<TFormatArchive> archive = TFormatArchive::Open(line.Archive, line.NameCodePage, line.Key);
  archive->RaiseDamage();
  return DeleteFromFormatArchive(line, std::move(archive), TEntrySelection(line.Names, line.Excluded), listener);
}

}  // namespace cli
