// u: packs the files named (as a names them, CollectNamed) that are new to the archive or newer
// than its entry of the same name, and leaves the rest: an entry whose file is as old or older
// stays as it is stored. Names are compared as packing compares them when a new entry replaces an
// old one (pack_files.h); dates to the MS-DOS stamp's two seconds. An archive named .zip, .lzh or
// .lha is updated in that format (format_verbs.h), as a packs it.
#include <cstdint>
#include <unordered_map>

#include "product/cli/console_text.h"
#include "product/cli/file_status.h"
#include "product/cli/format_verbs.h"
#include "product/cli/pack_files.h"
#include "product/cli/verbs.h"
#include "rtl/string_list.h"

namespace cli {

using namespace archive;
using namespace rtl;

namespace {

// An MS-DOS stamp in the order of time: its date is in the high bits.
uint32_t Chronological(int32_t fileDate) { return static_cast<uint32_t>(fileDate); }

}  // namespace

int UpdateVerb(const TCommandLine& line, TOperationListener& listener) {
  if (const formats::TFormat* format = formats::FormatForName(line.Archive))
    return UpdateFormatArchive(line, *format, listener);
  TPackTarget target(line.Archive, false);
  std::unordered_map<std::string, int32_t> entryDates;  // by name, its letters A-Z in upper case
  if (TArchiveReader* kept = target.Kept())
    kept->ForEachEntry([&](const EntryRecord& record, const std::string& name) {
      entryDates[UpperCase(name)] = record.FileDate;
    });
  std::vector<TPackItem> items;
  for (const std::string& path : line.Names)
    for (const TPackItem& item : CollectNamed(path, listener)) {
      const auto entry = entryDates.find(UpperCase(item.EntryName));
      if (entry == entryDates.end() ||
          Chronological(ReadFileFacts(item.Path).FileDate) > Chronological(entry->second))
        items.push_back(item);
    }
  if (items.empty()) {
    if (!line.Quiet) WriteOut(Shown("Nothing newer to pack: \"" + line.Archive + "\" is as it was") + "\n");
    return 0;
  }
  const TPackOutcome outcome = PackFiles(
      target, items,
      {.Method = line.Method, .Level = line.Level, .Key = line.Key, .Comment = line.Comment, .Workers = line.Workers},
      listener);
  if (!line.Quiet) WriteOut(Shown(PackSummary(outcome, line.Archive)) + "\n");
  return outcome.Skipped + outcome.Changed > 0 ? 1 : 0;  // each named in a warning
}

}  // namespace cli
