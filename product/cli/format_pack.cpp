// Packing into a ZIP or LZH archive: the usage checks, the existing archive read and checked, the
// new entries named in UTF-8, then the kept entries copied and the new ones added through the
// format's writer into the target's replacement.
#include <cctype>
#include <unordered_set>
#include <vector>

#include "formats/format_errors.h"
#include "product/cli/console_text.h"
#include "product/cli/format_verbs.h"
#include "product/cli/pack_files.h"
#include "product/cli/read_only_file.h"
#include "product/cli/unix_mode.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"

namespace {

constexpr uint16_t kDosAttributeBits = 0x27;  // read-only, hidden, system, archive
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

// The UTF-8 entry name ("FOLDER/FILE") of an item's entry name ("\FOLDER\FILE", Windows-1251).
std::string FormatEntryName(const TPackItem& item) {
  std::string name = NativeNameToUtf8(ArchiveToNative(item.EntryName.substr(1)));
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

// A name with the letters A-Z folded, as the archiver compares entry names.
std::string Folded(std::string name) {
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

}  // namespace

int AddToFormatArchive(const TCommandLine& line, const formats::TFormat& format, TOperationListener& listener) {
  CheckOptions(line, format);
  TPackTarget target(line.Archive, line.Fresh, false);
  std::unique_ptr<TFormatArchive> kept;
  if (IsRegularFile(line.Archive) && ReadFileStatus(line.Archive)->Size > 0) {
    // Packing never destroys a file by mistake: what is there must be an archive of the format.
    {
      const TReadOnlyFile file(line.Archive);
      if (format.Find(TFileSource(file)) < 0)
        throw Exception("Cannot pack into \"" + line.Archive + "\": it is not a " + format.Name + " archive");
    }
    kept = std::make_unique<TFormatArchive>(line.Archive, format, line.NameCodePage);
    if (line.Fresh) kept.reset();
  }

  std::vector<TPackItem> items;
  for (const std::string& path : line.Names)
    for (const TPackItem& item : CollectNamed(path, listener)) {
      if (!target.IsArchive(item.Path, item.Size))
        items.push_back(item);
      else if (item.Named)
        throw Exception("Cannot pack \"" + item.Path + "\" into \"" + line.Archive + "\": it is that archive itself");
    }
  std::unordered_set<std::string> newNames;
  std::vector<std::string> names;
  TOperationTotals totals;
  for (const TPackItem& item : items) {
    names.push_back(FormatEntryName(item));
    if (!newNames.insert(Folded(names.back())).second)
      throw Exception("Two files would get the same entry name \"" + names.back() + "\": \"" + item.Path + "\"");
    ++totals.Entries;
    totals.Bytes += item.Size > 0 ? item.Size : 0;
  }
  listener.TotalsKnown(totals);

  TPackOutcome outcome;
  formats::TWriteOptions options;
  options.Level = line.Level;
  options.CodePage = line.NameCodePage;
  if (line.LzhWindowBits != 0) options.WindowBits = line.LzhWindowBits;
  target.Replace([&](TStream& out) {
    const std::unique_ptr<formats::TFormatWriter> writer = format.Create(out, options);
    if (kept) {
      for (size_t i = 0; i < kept->Entries().size(); ++i) {
        if (newNames.count(Folded(kept->Entries()[i].Name)) != 0) continue;  // a new entry replaces it
        StopIfCancelled(listener);
        try {
          writer->Copy(kept->Reader(), i);
        } catch (const formats::EEntryRefused& why) {
          throw Exception("Cannot copy " + kept->EntryContext(i) + ": " + why.Message());
        }
        ++outcome.Kept;
      }
      kept.reset();  // the old archive is closed before it is replaced (Windows replaces no open file)
    }
    for (size_t i = 0; i < items.size(); ++i) {
      StopIfCancelled(listener);
      const TPackItem& item = items[i];
      const TEntryFacts entry{ArchiveToNative(item.EntryName), item.Size};
      listener.EntryStarted(entry);
      const TFileFacts facts = ReadFileFacts(item.Path);
      formats::TNewEntry newEntry;
      newEntry.Name = names[i];
      newEntry.Modified = FileDateToUnixTime(facts.FileDate);
      newEntry.Attributes = facts.Attributes & kDosAttributeBits;
      if (const std::optional<uint32_t> mode = ReadUnixMode(item.Path)) {
        newEntry.UnixMode = *mode;
        newEntry.HasUnixMode = true;
      }
      const TReadOnlyFile file(item.Path);
      TFileView data(file);
      try {
        writer->Add(newEntry, &data);
      } catch (const formats::EEntryRefused& why) {
        throw Exception("Cannot pack \"" + item.Path + "\": " + why.Message());
      }
      listener.EntryFinished(entry);
      ++outcome.Packed;
    }
    writer->Finish();
  });
  if (!line.Quiet) WriteOut(Shown(PackSummary(outcome, line.Archive)) + "\n");
  return 0;
}
