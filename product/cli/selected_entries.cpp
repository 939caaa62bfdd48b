// The walk for the selected entries, their totals and the key question.
#include "product/cli/selected_entries.h"

#include <optional>

#include "archive/archive_format.h"
#include "archive/entry_note.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"

using namespace archive;
using namespace rtl;

// The entries are walked once, in the reader's order. Each entry whose name the selection includes
// is kept with its record, its name and the source's position at the moment it is reported, and
// its count and stored size are added to the totals.
TSelectedEntries SelectEntries(TArchiveReader& reader, const TEntrySelection& selection,
                               TOperationListener& listener) {
  TSelectedEntries selected;
  TOperationTotals totals;
  const TSelectedEntry* firstLocked = nullptr;
  try {
    reader.ForEachEntry([&](const EntryRecord& record, const std::string& name) {
      if (!selection.Includes(name)) return;
      // This source position is what ExpandableEntries later hands to ExpandAt for this entry.
      selected.Entries.push_back({record, name, reader.Source().Position()});
      ++totals.Entries;
      totals.Bytes += record.CompressedSize;
    });
  } catch (const Exception&) {
    // Only rtl exceptions are kept here. Damage found during the walk is stored rather than
    // raised, so the entries before it stay selected, and their totals and the key question still
    // follow.
    selected.Damage = std::current_exception();
  }
  // The question names the first selected entry whose KeyMode is above 0.
  for (const TSelectedEntry& entry : selected.Entries)
    if (entry.Record.KeyMode > 0) {
      firstLocked = &entry;
      break;
    }
  listener.TotalsKnown(totals);
  // The key is asked for only when a selected entry is locked and no key is set (Key 0). If the
  // listener gives none, the key stays 0.
  if (firstLocked != nullptr && reader.Compress().Key == 0) {
    const std::optional<int32_t> key = listener.KeyWanted({reader.Path(), ArchiveToNative(firstLocked->Name)});
    if (key) reader.Compress().Key = *key;
  }
  return selected;
}

// Each Expand holds the reader by reference, so the reader must outlive the returned entries. The
// record, name and offset are copied into each Expand.
std::vector<TExpandableEntry> ExpandableEntries(const TArchiveReader& reader, const TSelectedEntries& selected) {
  std::vector<TExpandableEntry> entries;
  entries.reserve(selected.Entries.size());
  for (const TSelectedEntry& selectedEntry : selected.Entries) {
    TExpandableEntry entry;
    const EntryRecord& record = selectedEntry.Record;
    entry.NativeName = ArchiveToNative(selectedEntry.Name);
    entry.Context = reader.EntryContext(selectedEntry.Name);
    entry.NameFault = EntryNameFault(selectedEntry.Name);
    // Components are split only from a name with no fault. A faulty name keeps its fault text and
    // no components.
    if (entry.NameFault.empty()) entry.Components = EntryNameComponents(selectedEntry.Name);
    entry.StoredBytes = record.CompressedSize;
    entry.ExpandedSize = record.ExpandedSize;
    entry.FileDate = record.FileDate;
    entry.Attributes = record.FileAttributes;
    // A folder entry has the folder attribute and no data; the note may hold the Unix mode.
    entry.Folder = (record.FileAttributes & faDirectory) != 0 && record.ExpandedSize == 0;
    entry.UnixMode = ReadEntryNote(GetShortText(record.EntryNote)).Mode;
    entry.Expand = [&reader, record, name = selectedEntry.Name, offset = selectedEntry.DataOffset](
                       TStream& dest, const TShowProgressEvent& progress) {
      reader.ExpandAt(record, name, offset, dest, progress);
    };
    entries.push_back(std::move(entry));
  }
  return entries;
}
