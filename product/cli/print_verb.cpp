// p: the expanded data of the named entries (all when none are named) on standard output, in
// archive order. Every name must match an entry; that is checked before anything is written.
#include <vector>

#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"
#include "product/cli/output_streams.h"
#include "product/cli/progress_line.h"
#include "rtl/exception.h"
#include "product/cli/verbs.h"
#include "rtl/string_list.h"

int PrintVerb(const TCommandLine& line) {
  TProgressLine progress(!line.Quiet && IsTerminal(stderr));
  TArchiveReader reader(line.Archive, line.Key, progress.Handler());
  TEntrySelection selection;
  for (const std::string& typed : line.Names) selection.Names.push_back(TypedNameToEntryName(typed));
  const std::vector<std::string>& wanted = selection.Names;

  std::vector<bool> found(wanted.size(), false);
  if (!wanted.empty())
    reader.ForEachEntry(
        [&](const EntryRecord&, const std::string& name) {
          for (size_t i = 0; i < wanted.size(); ++i)
            if (SameText(wanted[i], name)) found[i] = true;
        },
        TArchiveReader::TPastTotal::Visit);
  for (size_t i = 0; i < wanted.size(); ++i)
    if (!found[i]) throw Exception("No entry named " + QuotedEntryName(wanted[i]) + " in \"" + line.Archive + "\"");

  TStandardOutputStream out;
  reader.ForEachEntry([&](const EntryRecord& r, const std::string& name) {
    if (!selection.Includes(name)) return;
    progress.Begin(ArchiveToNative(name));
    reader.ExpandCurrent(r, name, out);
    progress.End();
  });
  out.Flush();  // what was expanded reaches standard output before a damage report
  reader.CheckTotal();
  return 0;
}
