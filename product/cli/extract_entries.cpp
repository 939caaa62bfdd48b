// Extraction: entry by entry, each through the open folders of its path into a new file.
#include "product/cli/extract_entries.h"

#include <vector>

#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"
#include "product/cli/failure_report.h"
#include "product/cli/new_file.h"
#include "product/cli/open_folder.h"
#include "product/cli/progress_line.h"
#include "rtl/exception.h"

namespace {

// Opens the folders of an entry's path below base into folders, making the missing ones, and
// returns the file's name in the last of them. Raises ENameInTheWay for a link or anything but a
// folder on the way, and for anything but a file at its end.
std::string OpenPath(const TOpenFolder& base, const std::vector<std::string>& components,
                     std::vector<TOpenFolder>& folders) {
  folders.reserve(components.size());
  const TOpenFolder* folder = &base;
  for (size_t i = 0; i + 1 < components.size(); ++i) {
    folders.push_back(folder->Subfolder(components[i]));
    folder = &folders.back();
  }
  folder->CheckFileName(components.back());
  return components.back();
}

void ExtractEntry(TArchiveReader& reader, const TOpenFolder& base, const EntryRecord& record, const std::string& name,
                  TProgressLine& progress) {
  const std::string fault = EntryNameFault(name);
  if (!fault.empty()) throw Exception("Refusing " + reader.EntryContext(name) + ": " + fault);
  std::vector<TOpenFolder> folders;
  std::string fileName;
  try {
    fileName = OpenPath(base, EntryNameComponents(name), folders);
  } catch (const ENameInTheWay& why) {
    throw Exception("Refusing " + reader.EntryContext(name) + ": " + why.Message());
  }
  TNewFile file(folders.empty() ? base : folders.back(), fileName);
  progress.Begin(ArchiveToNative(name));
  reader.ExpandCurrent(record, name, file);
  progress.End();
  file.SetDateAndAttributes(record.FileDate, record.FileAttributes);
  file.PutInPlace();
}

}  // namespace

TExtraction ExtractArchive(const std::string& archivePath, const std::string& folder, int32_t key, bool quiet,
                           const TEntrySelection& selection) {
  TProgressLine progress(!quiet && IsTerminal(stderr));
  TArchiveReader reader(archivePath, key, progress.Handler());
  const TOpenFolder base = TOpenFolder::Open(folder, true);
  TExtraction done;
  reader.ForEachEntry([&](const EntryRecord& record, const std::string& name) {
    if (!selection.Includes(name)) return;
    try {
      ExtractEntry(reader, base, record, name, progress);
      ++done.Written;
    } catch (const EWriteError&) {
      throw;  // the disk takes no more: every entry after it would fail the same way
    } catch (const Exception& failure) {
      progress.End();
      ReportFailure(failure.Message());
      ++done.Failed;
    }
  });
  reader.CheckTotal();
  return done;
}

std::string ExtractionSummary(const TExtraction& done) {
  std::string text = "Extracted " + std::to_string(done.Written) + (done.Written == 1 ? " file" : " files");
  if (done.Failed > 0)
    text += "; " + std::to_string(done.Failed) + (done.Failed == 1 ? " entry" : " entries") + " failed";
  return text;
}
