// l: the entries chosen (every entry when none is named) with their sizes, method, date,
// attributes and lock, as a table with a total line or, with --json, one JSON object per line
// (listing_text.h).
#include "archive/archive_format.h"
#include "archive/entry_note.h"
#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/format_verbs.h"
#include "product/cli/listing_text.h"
#include "product/cli/verbs.h"
#include "rtl/cp1251.h"
#include "rtl/dos_datetime.h"

namespace {

std::string MethodName(uint8_t method) {
  if (method < MethodCount) return std::string(MethodTable[method]);
  std::string text(1, '#');
  return text.append(std::to_string(method));
}

}  // namespace

int ListVerb(const TCommandLine& line, TOperationListener& listener) {
  if (const std::unique_ptr<TFormatArchive> other = TFormatArchive::OpenOther(line.Archive, line.NameCodePage))
    return ListFormatArchive(*other, line, listener);
  TArchiveReader reader(line.Archive, line.Key, {});
  const TEntrySelection selection(line.Names, line.Excluded);
  if (!line.Json) {
    std::string head = "Archive " + Shown(line.Archive) + " (" + Shown(reader.CompressID()) + ")\n";
    if (!reader.Compress().Comment().empty())
      head += "Comment: " + Shown(ArchiveToNative(reader.Compress().Comment())) + "\n";
    WriteOut(head);
  }
  std::vector<TListedEntry> rows;
  // A damaged archive is listed up to its damage, which is then reported.
  std::exception_ptr damage;
  try {
    reader.ForEachEntry(
        [&](const EntryRecord& r, const std::string& name) {
          if (!selection.Includes(name)) return;
          TListedEntry row{Cp1251ToUtf8(name), r.ExpandedSize, r.CompressedSize, MethodName(r.MethodNumber),
                           static_cast<int64_t>(FileDateToUnixTime(r.FileDate)), r.FileAttributes,
                           ReadEntryNote(GetShortText(r.EntryNote)).Crc32, r.KeyMode > 0};
          if (line.Json)
            WriteOut(ListingJson(row));
          else
            rows.push_back(std::move(row));
        },
        TArchiveReader::TPastTotal::Visit);
  } catch (const Exception&) {
    damage = std::current_exception();
  }
  if (!line.Json) WriteOut(ListingTable(rows));
  if (damage) std::rethrow_exception(damage);
  reader.CheckTotal();
  for (const std::string& typed : selection.Unmatched()) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  return selection.Unmatched().empty() ? 0 : 1;
}
