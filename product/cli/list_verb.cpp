// l: the entries chosen (every entry when none is named) with their sizes, method, date,
// attributes and lock, as a table with a total line or, with --json, one JSON object per line
// (listing_text.h). One listing serves every format: the archive's heading, its rows as the
// format's reader gives them, then what keeps the list from being the whole archive (damage
// after the rows listed, a total that disagrees) and the names that matched nothing.
#include <functional>

#include "archive/archive_format.h"
#include "archive/entry_note.h"
#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/format_archive.h"
#include "product/cli/listing_text.h"
#include "product/cli/verbs.h"
#include "rtl/cp1251.h"
#include "rtl/dos_datetime.h"

using namespace archive;
using namespace rtl;

namespace {

std::string MethodName(uint8_t method) {
  if (method < kMethodCount) return std::string(kMethodTable[method]);
  std::string text(1, '#');
  return text.append(std::to_string(method));
}

// What the listing asks of an archive: its heading, and its selected rows handed to take in the
// archive's order; raises, after the rows before it, what keeps the rows from being the whole archive.
struct TListedArchive {
  std::string Heading;                                       // "Archive NAME (KIND)" and the comment lines
  std::function<void(const std::function<void(TListedEntry)>& take)> ForEachRow;  // the rows, then the damage
};

// An archive of another format: the entries its reader found.
TListedArchive OtherListing(const TFormatArchive& archive, const TCommandLine& line,
                            const TEntrySelection& selection) {
  return {"Archive " + Shown(line.Archive) + " (" + archive.Reader().Format().Name + ")\n",
          [&archive, &selection](const std::function<void(TListedEntry)>& take) {
            const auto& entries = archive.Entries();
            for (size_t i = 0; i < entries.size(); ++i) {
              if (!archive.Selects(selection, i)) continue;
              const formats::TFormatEntry& e = entries[i];
              uint16_t attributes = static_cast<uint16_t>(e.Attributes);
              if (e.Kind == formats::TEntryKind::Folder) attributes |= faDirectory;
              take({e.Name, e.Size, e.PackedSize, e.Method, e.Modified, attributes, std::nullopt, e.Encrypted});
            }
          }};
}

// An archive of the archiver's own format: listed as its walk finds it (past the header's total
// too), then the damage that ended the walk and the total check.
TListedArchive OwnListing(TArchiveReader& reader, const TCommandLine& line, const TEntrySelection& selection) {
  std::string heading = "Archive " + Shown(line.Archive) + " (" + Shown(reader.CompressID()) + ")\n";
  if (!reader.Compress().Comment().empty())
    heading += "Comment: " + Shown(ArchiveToNative(reader.Compress().Comment())) + "\n";
  return {heading, [&reader, &selection](const std::function<void(TListedEntry)>& take) {
            reader.ForEachEntry(
                [&](const EntryRecord& r, const std::string& name) {
                  if (!selection.Includes(name)) return;
                  take({Cp1251ToUtf8(name), r.ExpandedSize, r.CompressedSize, MethodName(r.MethodNumber),
                        static_cast<int64_t>(FileDateToUnixTime(r.FileDate)), r.FileAttributes,
                        ReadEntryNote(GetShortText(r.EntryNote)).Crc32, r.KeyMode > 0});
                },
                TArchiveReader::TPastTotal::Visit);
            reader.CheckTotal();
          }};
}

// Lists archive: the heading, the rows as a table or JSON lines, then the damage after them, if
// any, and the names that matched nothing.
int List(const TListedArchive& archive, const TCommandLine& line, const TEntrySelection& selection,
         TOperationListener& listener) {
  if (!line.Json) WriteOut(archive.Heading);
  std::vector<TListedEntry> rows;
  // A damaged archive is listed up to its damage, which is then reported.
  std::exception_ptr damage;
  try {
    archive.ForEachRow([&](TListedEntry row) {
      if (line.Json)
        WriteOut(ListingJson(row));
      else
        rows.push_back(std::move(row));
    });
  } catch (const Exception&) {
    damage = std::current_exception();
  }
  if (!line.Json) WriteOut(ListingTable(rows));
  if (damage) std::rethrow_exception(damage);
  const std::vector<std::string> unmatched = selection.Unmatched();
  for (const std::string& typed : unmatched) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  return unmatched.empty() ? 0 : 1;
}

}  // namespace

int ListVerb(const TCommandLine& line, TOperationListener& listener) {
  const TEntrySelection selection(line.Names, line.Excluded);
  if (const std::unique_ptr<TFormatArchive> other = TFormatArchive::OpenOther(line.Archive, line.NameCodePage))
    return List(OtherListing(*other, line, selection), line, selection, listener);
  TArchiveReader reader(line.Archive, line.Key, {});
  return List(OwnListing(reader, line, selection), line, selection, listener);
}
