// l: the entries chosen (every entry when none is named) with their sizes, method, date,
// attributes and lock, as a table with a total line or, with --json, one JSON object per line
// (listing_text.h). One listing serves every format: the archive's heading (its kind and its
// comment), its rows as the format's reader gives them, then what keeps the list from being the
// whole archive (damage after the rows listed, a total that disagrees) and the names that matched
// nothing.
#include "archive/archive_format.h"
#include "product/cli/console_text.h"
#include "product/cli/format_archive.h"
#include "product/cli/listing_text.h"
#include "product/cli/verbs.h"

namespace cli {

using namespace archive;
using namespace rtl;

int ListVerb(const TCommandLine& line, TOperationListener& listener) {
  const TEntrySelection selection(line.Names, line.Excluded);
  const std::unique_ptr<TFormatArchive> archive = TFormatArchive::Open(line.Archive, line.NameCodePage, line.Key);
  const formats::TArchiveFacts facts = archive->Reader().Facts();
  if (!line.Json) {
    std::string heading = "Archive " + Shown(line.Archive) + " (" + Shown(facts.Kind) + ")\n";
    if (!facts.Comment.empty()) heading += "Comment: " + Shown(facts.Comment) + "\n";
    WriteOut(heading);
  }
  // Every entry found is listed, those after damage too, and then the damage is reported.
  std::vector<TListedEntry> rows;
  const auto& entries = archive->Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!archive->Selects(selection, i)) continue;
    const formats::TFormatEntry& e = entries[i];
    uint16_t attributes = static_cast<uint16_t>(e.Attributes);
    if (e.Kind == formats::TEntryKind::Folder) attributes |= faDirectory;
    TListedEntry row{e.ListedName.empty() ? e.Name : e.ListedName, e.Size, e.PackedSize, e.Method, e.Modified,
                     attributes, e.HasCrc32 ? std::optional<uint32_t>(e.Crc) : std::nullopt, e.Locked || e.Encrypted};
    if (line.Json)
      WriteOut(ListingJson(row));
    else
      rows.push_back(std::move(row));
  }
  if (!line.Json) WriteOut(ListingTable(rows));
  if (const formats::TArchiveDamage* damage = archive->Reader().Damage()) throw EReadError(damage->ListMessage);
  const std::vector<std::string> unmatched = selection.Unmatched();
  for (const std::string& typed : unmatched) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  return unmatched.empty() ? 0 : 1;
}

}  // namespace cli
