// See archive_work.h.
#include "product/vellamix/window/archive_work.h"

#include <algorithm>
#include <optional>

#include "product/cli/console_text.h"
#include "product/cli/output_streams.h"
#include "product/cli/format_verbs.h"
#include "product/cli/format_archive.h"
#include "product/vellamix/window/failure_text.h"

using namespace cli;
using namespace archive;
using namespace rtl;

namespace window {

namespace {

// Expands the smallest selected locked entry with the key, so that a wrong key is known before
// any work is done. Raises EWrongKey for a wrong key, EOperationCancelled when the user cancelled.
// Without a key there is nothing to try (the window asks for one before it needs one), and an
// archive of another format locks nothing. The entries before damage of the archive are looked
// at; the operation itself then meets the damage.
void CheckKey(const std::string& archive, int32_t key, const TEntrySelection& selection, TJobProgress& progress) {
  if (key == 0) return;
  const std::unique_ptr<TFormatArchive> reader = TFormatArchive::Open(archive, kDefaultNameCodePage, key);
  std::optional<size_t> smallest;
  for (size_t i = 0; i < reader->UsableEntries(); ++i) {
    const formats::TFormatEntry& e = reader->Entries()[i];
    if (!e.Locked || !reader->Selects(selection, i)) continue;
    if (!smallest || e.PackedSize < reader->Entries()[*smallest].PackedSize) smallest = i;
  }
  if (!smallest) return;
  const TEntryFacts entry{reader->NativeName(*smallest), reader->Entries()[*smallest].PackedSize};
  progress.TotalsKnown({1, entry.Bytes});
  progress.EntryStarted(entry);
  TCountingStream nowhere;
  try {
    reader->Expand(*smallest, nowhere, ListenerProgress(progress));
  } catch (...) {
    StopIfCancelled(progress);  // the expansion failed because it was cancelled
    throw;
  }
  progress.EntryFinished(entry);
}

// Packs the items into the archive (a path in the command line's text, UTF-8) at the level, keeping
// its entries; a key other than 0 locks them.
TPackOutcome PackInto(const std::string& archive, const std::vector<TPackItem>& items, int32_t key, int level,
                      TJobProgress& progress) {
  TPackTarget target(archive, false);
  TPackOptions options;
  options.Key = key;
  options.Level = level;
  return PackFiles(target, items, options, progress);
}

// Adds to an archive of another format as the a verb does, through its handler of that format.
TPackOutcome AddToOtherArchive(const std::string& archive, const std::vector<std::string>& paths,
                               const std::string& formatName, int level, int nameCodePage, TJobProgress& progress) {
  const auto formats = formats::Formats();
  const auto format = std::find_if(formats.begin(), formats.end(),
                                   [&](const formats::TFormat* one) { return formatName == one->Name; });
  if (format == formats.end()) throw Exception("Unknown archive format " + formatName);
  TCommandLine line;
  line.Verb = TVerb::Add;
  line.Archive = archive;
  for (const std::string& path : paths) line.Names.push_back(path);
  line.Level = level;
  line.NameCodePage = nameCodePage;
  AddToFormatArchive(line, **format, progress);
  TPackOutcome outcome;
  outcome.Packed = static_cast<int>(progress.Done());
  return outcome;
}

}  // namespace

void CreateArchive(const std::string& path) {
  TPackTarget target(path, true);
  TOperationListener nobody;  // nothing to tell: no entry is packed
  PackFiles(target, {}, {}, nobody);
}

TPackOutcome AddToArchive(const std::string& archive, const std::vector<std::string>& paths, int32_t key, int level,
                          TJobProgress& progress, const std::string& formatName, int nameCodePage) {
  if (!formatName.empty()) return AddToOtherArchive(archive, paths, formatName, level, nameCodePage, progress);
  if (key != 0) CheckKey(archive, key, TEntrySelection{}, progress);
  std::vector<TPackItem> items;
  for (const std::string& path : paths) {
    const std::vector<TPackItem> named = CollectNamed(path, progress);
    items.insert(items.end(), named.begin(), named.end());
  }
  return PackInto(archive, items, key, level, progress);
}

TPackOutcome PackFolderIntoArchive(const std::string& folder, int level, TJobProgress& progress) {
  const std::vector<TPackItem> items = CollectFolder(folder, "", progress);
  if (items.empty()) throw ENothingToPack();
  return PackInto(FolderArchive(folder), items, 0, level, progress);
}

TWindowExtraction ExtractFromArchive(const std::string& archive, const std::string& folder, int32_t key,
                                     const std::vector<std::string>& names, TJobProgress& progress, int nameCodePage) {
  const TEntrySelection selection{names};
  CheckKey(archive, key, selection, progress);
  TWindowExtraction extraction;
  try {
    extraction.Done = ExtractArchive(archive, folder, key, selection, 0, progress, false, nameCodePage);
  } catch (const EReadError& damage) {
    // Raised after the whole entries before the damage were written: say what was done.
    extraction.Damage = RaisedText(damage.Message());
    extraction.Done.Written = static_cast<int>(progress.Done());
    for (const std::string& report : progress.Reports())
      if (report.rfind(kWarningPrefix, 0) != 0) ++extraction.Done.Failed;
  }
  return extraction;
}

TTestOutcome TestArchiveEntries(const std::string& archive, int32_t key, const std::vector<std::string>& names,
                                TJobProgress& progress, int nameCodePage) {
  const TEntrySelection selection{names};
  CheckKey(archive, key, selection, progress);
  return TestArchive(archive, key, selection, 0, progress, nameCodePage);
}

void DeleteFromArchive(const std::string& archive, const std::vector<std::string>& names, TJobProgress& progress,
                       int nameCodePage) {
  // As the d verb deletes, through the format's writer.
  std::unique_ptr<TFormatArchive> opened = TFormatArchive::Open(archive, nameCodePage);
  TCommandLine line;
  line.Verb = TVerb::Delete;
  line.Archive = archive;
  line.NameCodePage = nameCodePage;
  line.Quiet = true;
  DeleteFromFormatArchive(line, std::move(opened), TEntrySelection{names}, progress);
}

}  // namespace window
