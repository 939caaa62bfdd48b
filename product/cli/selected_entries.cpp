// The walk for the selected entries, their totals and the key question.
#include "product/cli/selected_entries.h"

#include <optional>

#include "product/cli/console_text.h"

TSelectedEntries SelectEntries(TArchiveReader& reader, const TEntrySelection& selection,
                               TOperationListener& listener) {
  TSelectedEntries selected;
  TOperationTotals totals;
  const TSelectedEntry* firstLocked = nullptr;
  try {
    reader.ForEachEntry([&](const EntryRecord& record, const std::string& name) {
      if (!selection.Includes(name)) return;
      selected.Entries.push_back({record, name, reader.Source().Position()});
      ++totals.Entries;
      totals.Bytes += record.CompressedSize;
    });
  } catch (const Exception&) {
    selected.Damage = std::current_exception();
  }
  for (const TSelectedEntry& entry : selected.Entries)
    if (entry.Record.KeyMode > 0) {
      firstLocked = &entry;
      break;
    }
  listener.TotalsKnown(totals);
  if (firstLocked != nullptr && reader.Compress().Key == 0) {
    const std::optional<int32_t> key = listener.KeyWanted({reader.Path(), ArchiveToNative(firstLocked->Name)});
    if (key) reader.Compress().Key = *key;
  }
  return selected;
}
