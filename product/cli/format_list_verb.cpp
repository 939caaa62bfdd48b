// l for another format: its entries chosen (every entry when none is named) in the listing the
// archiver's own format has (listing_text.h), as a table or one JSON object per entry.
#include <vector>

#include "archive/archive_format.h"
#include "product/cli/console_text.h"
#include "product/cli/format_verbs.h"
#include "product/cli/listing_text.h"

int ListFormatArchive(const TFormatArchive& archive, const TCommandLine& line, TOperationListener& listener) {
  const TEntrySelection selection(line.Names, line.Excluded);
  if (!line.Json) WriteOut("Archive " + Shown(line.Archive) + " (" + archive.Reader().Format().Name + ")\n");
  std::vector<TListedEntry> rows;
  const auto& entries = archive.Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!archive.Selects(selection, i)) continue;
    const formats::TFormatEntry& e = entries[i];
    uint16_t attributes = static_cast<uint16_t>(e.Attributes);
    if (e.Kind == formats::TEntryKind::Folder) attributes |= faDirectory;
    TListedEntry row{e.Name, e.Size, e.PackedSize, e.Method, e.Modified, attributes, std::nullopt, e.Encrypted};
    if (line.Json)
      WriteOut(ListingJson(row));
    else
      rows.push_back(std::move(row));
  }
  if (!line.Json) WriteOut(ListingTable(rows));
  const std::vector<std::string> unmatched = selection.Unmatched();
  for (const std::string& typed : unmatched) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  return unmatched.empty() ? 0 : 1;
}
