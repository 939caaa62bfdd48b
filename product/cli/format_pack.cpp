// Packing into a ZIP or LZH archive (a, u) and deleting from one (d): the usage checks, the
// existing archive read and checked, the new entries named in UTF-8 (every character of the
// file's name kept, as far as the format holds it), then the kept entries copied and the new ones
// added through the format's writer into the target's replacement.
//
// The archive is written as every format's is (pack_entries.h): workers pack the new entries side
// by side and the calling thread appends them in the files' order.
#include <memory>
#include <ctime>
#include <unordered_map>
#include <vector>

#include "formats/format_errors.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"
#include "product/cli/format_verbs.h"
#include "product/cli/pack_entries.h"
#include "product/cli/pack_files.h"
#include "product/cli/read_only_file.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

namespace {

constexpr uint8_t kOwnMethod = 4;             // the one method -m may name: the format's own packing

// The options of the archiver's own format that another format cannot honour.
void CheckOptions(const TCommandLine& line, const formats::TFormat& format) {
  const std::string archive = std::string("a ") + format.Name + " archive";
  if (line.Key != 0) throw EUsageError("Option -k cannot lock entries of " + archive + " (no weak encryption is written)");
  if (line.MethodGiven && line.Method != kOwnMethod)
    throw EUsageError("Option -m chooses methods of Vellamix archives; " + archive + " is packed with its own method");
  if (line.Comment) throw EUsageError("Option -c writes the comment of Vellamix archives, not of " + archive);
  if (line.LzhWindowBits != 0 && std::string(format.Name) != "LZH")
    throw EUsageError("Option --lzh-window is for LZH archives, not " + archive);
}

// The UTF-8 entry name ("FOLDER/FILE") of an item's native relative path, every character kept.
std::string FormatEntryName(const TPackItem& item) {
  std::string name = NativeNameToUtf8(item.Relative);
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

// The archive packed into when there is one: what is there must be a whole archive of the format,
// so that packing never destroys a file by mistake. None for a missing or empty file.
std::unique_ptr<TFormatArchive> OpenKept(const TCommandLine& line, const formats::TFormat& format) {
  if (!IsRegularFile(line.Archive) || ReadFileStatus(line.Archive)->Size == 0) return nullptr;
  {
    const TReadOnlyFile file(line.Archive);
    if (format.Find(TFileSource(file)) < 0)
      throw Exception("Cannot pack into \"" + line.Archive + "\": it is not a " + format.Name + " archive");
  }
  return std::make_unique<TFormatArchive>(line.Archive, format, line.NameCodePage);
}

// How the format writes entries, as the command line asks.
formats::TWriteOptions WriteOptions(const TCommandLine& line) {
  formats::TWriteOptions options;
  options.Level = line.Level;
  options.CodePage = line.NameCodePage;
  if (line.LzhWindowBits != 0) options.WindowBits = line.LzhWindowBits;
  return options;
}

// The files named on the command line, each with the UTF-8 entry name it gets; for a, raises when
// they are only empty folders named themselves (CheckSomethingToPack). A file whose name
// the format cannot hold is named in a warning and left out (counted in outcome), or with
// --stop-on-error refuses the pack before anything is written.
std::vector<TPackItem> CollectItems(const TCommandLine& line, const formats::TFormat& format,
                                    const TPackTarget& target, TPackOutcome& outcome, TOperationListener& listener) {
  const formats::TWriteOptions options = WriteOptions(line);
  std::vector<TPackItem> items;
  for (const std::string& path : line.Names)
    for (TPackItem& item : CollectNamed(path, listener)) {
      if (target.IsArchive(item.Path, item.Size)) {
        if (item.Named)
          throw Exception("Cannot pack \"" + item.Path + "\" into \"" + line.Archive + "\": it is that archive itself");
        continue;
      }
      // The Windows-1251 limit of the archiver's own names does not hold here: the format says
      // which names it can hold.
      item.Refusal = PackedPathFault(item.Relative);
      if (item.Refusal.empty()) item.Refusal = format.NameFault(FormatEntryName(item), options);
      items.push_back(std::move(item));
    }
  // a writes no archive of nothing, whatever its format.
  if (line.Verb == TVerb::Add) CheckSomethingToPack(items, line.Names);
  std::erase_if(items, [&](const TPackItem& item) {
    if (item.Refusal.empty()) return false;
    if (line.StopOnError) throw Exception("Cannot pack \"" + item.Path + "\": " + item.Refusal);
    listener.Warning("skipped \"" + item.Path + "\": " + item.Refusal);
    ++outcome.Skipped;
    return true;
  });
  return items;
}

// What one pack writes: the entries of the archive there that it keeps, and the files it packs.
struct TFormatPackPlan {
  std::unique_ptr<TFormatArchive> kept;  // the archive whose entries are copied, or none
  std::vector<bool> dropped;             // per entry of kept: left out (deleted, or replaced by a new one)
  std::vector<TPackItem> items;          // the files packed as new entries, in their order
  std::vector<std::string> names;        // their entry names, UTF-8
};

// Names the plan's new entries (two files of one name are refused), drops the kept entries they
// replace (compared exactly, as ZIP and LZH names from Unix differ by case; an entry whose new file
// cannot be opened stays) and tells the listener the totals of the new entries.
void NameNewEntries(TFormatPackPlan& plan, TOperationListener& listener) {
  std::unordered_map<std::string, const TPackItem*> newNames;  // the new entries' names, with their files
  TOperationTotals totals;
  for (const TPackItem& item : plan.items) {
    plan.names.push_back(FormatEntryName(item));
    const auto [at, added] = newNames.emplace(plan.names.back(), &item);
    if (!added)
      throw Exception("Two files would get the same entry name \"" + plan.names.back() + "\": \"" + at->second->Path +
                      "\" and \"" + item.Path + "\"");
    ++totals.Entries;
    totals.Bytes += item.Size > 0 ? item.Size : 0;
  }
  if (plan.kept) {
    plan.dropped.resize(plan.kept->Entries().size());
    for (size_t i = 0; i < plan.dropped.size(); ++i) {
      const auto replacing = newNames.find(plan.kept->Entries()[i].Name);
      plan.dropped[i] = replacing != newNames.end() && CanReplaceEntry(*replacing->second);
    }
  }
  listener.TotalsKnown(totals);
}

// Writes the plan into target's replacement: the kept entries not dropped copied as stored, in
// their order, then the new entries packed by workers. The kept archive is closed before the
// archive is replaced (Windows replaces no open file).
void WriteFormatArchive(TPackTarget& target, const TCommandLine& line, const formats::TFormat& format,
                        TFormatPackPlan& plan, TPackOutcome& outcome, TOperationListener& listener) {
  formats::TWriteOptions options = WriteOptions(line);
  if (plan.kept) options.Comment = plan.kept->Reader().Facts().Comment;  // kept as the archive had it
  target.Replace([&](TStream& out) {
    WritePackEntries(out, target,
                     {.Format = format, .Options = options, .Kept = plan.kept.get(), .Dropped = &plan.dropped,
                      .Items = plan.items, .Names = plan.names, .Workers = line.Workers, .StopOnError = line.StopOnError},
                     listener, outcome);
    plan.kept.reset();
  });
}

// An MS-DOS stamp in the order of time: its date is in the high bits.
uint32_t Chronological(int32_t fileDate) { return static_cast<uint32_t>(fileDate); }

}  // namespace

int AddToFormatArchive(const TCommandLine& line, const formats::TFormat& format, TOperationListener& listener) {
  CheckOptions(line, format);
  TPackTarget target(line.Archive, line.Fresh, false);
  TFormatPackPlan plan;
  plan.kept = OpenKept(line, format);  // checked even when made afresh
  if (line.Fresh) plan.kept.reset();
  TPackOutcome outcome;
  plan.items = CollectItems(line, format, target, outcome, listener);
  NameNewEntries(plan, listener);
  WriteFormatArchive(target, line, format, plan, outcome, listener);
  if (!line.Quiet) WriteOut(Shown(PackSummary(outcome, line.Archive)) + "\n");
  return outcome.Skipped + outcome.Changed > 0 ? 1 : 0;  // each named in a warning
}

int UpdateFormatArchive(const TCommandLine& line, const formats::TFormat& format, TOperationListener& listener) {
  CheckOptions(line, format);
  TPackTarget target(line.Archive, false, false);
  TFormatPackPlan plan;
  plan.kept = OpenKept(line, format);
  std::unordered_map<std::string, int64_t> entryTimes;  // the kept entries' times, by name
  if (plan.kept)
    for (const formats::TFormatEntry& entry : plan.kept->Entries()) entryTimes[entry.Name] = entry.Modified;
  TPackOutcome outcome;
  plan.items = CollectItems(line, format, target, outcome, listener);
  std::erase_if(plan.items, [&](const TPackItem& item) {
    const auto entry = entryTimes.find(FormatEntryName(item));
    if (entry == entryTimes.end()) return false;
    const int32_t entryDate = UnixTimeToFileDate(static_cast<std::time_t>(entry->second));
    return Chronological(ReadFileFacts(item.Path).FileDate) <= Chronological(entryDate);
  });
  if (plan.items.empty()) {
    if (!line.Quiet) WriteOut(Shown("Nothing newer to pack: \"" + line.Archive + "\" is as it was") + "\n");
    return outcome.Skipped > 0 ? 1 : 0;
  }
  NameNewEntries(plan, listener);
  WriteFormatArchive(target, line, format, plan, outcome, listener);
  if (!line.Quiet) WriteOut(Shown(PackSummary(outcome, line.Archive)) + "\n");
  return outcome.Skipped + outcome.Changed > 0 ? 1 : 0;  // each named in a warning
}

int DeleteFromFormatArchive(const TCommandLine& line, std::unique_ptr<TFormatArchive> archive,
                            const TEntrySelection& selection, TOperationListener& listener) {
  archive->RaiseDamage();  // entries past damage are never copied
  TFormatPackPlan plan;
  plan.dropped.resize(archive->Entries().size());
  TPackOutcome outcome;
  for (size_t i = 0; i < plan.dropped.size(); ++i)
    if (selection.Lists(archive->NativeName(i))) {
      plan.dropped[i] = true;
      ++outcome.Removed;
    }
  const std::vector<std::string> unmatched = selection.Unmatched();
  for (const std::string& typed : unmatched) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  if (outcome.Removed == 0) {
    if (!line.Quiet) WriteOut(Shown("Nothing deleted: \"" + line.Archive + "\" is as it was") + "\n");
    return 1;
  }
  const formats::TFormat& format = archive->Reader().Format();
  TPackTarget target(line.Archive, false, false);
  plan.kept = std::move(archive);
  listener.TotalsKnown({});
  WriteFormatArchive(target, line, format, plan, outcome, listener);
  if (!line.Quiet)
    WriteOut(Shown("Deleted " + std::to_string(outcome.Removed) + (outcome.Removed == 1 ? " entry" : " entries") +
                   " from \"" + line.Archive + "\", keeping " + std::to_string(outcome.Kept)) +
             "\n");
  return unmatched.empty() ? 0 : 1;
}

}  // namespace cli
