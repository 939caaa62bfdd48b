// Extraction: check all names, then expand entry by entry into temporary files that are renamed
// into place and given their dates and attributes.
#include "product/cli/extract_entries.h"

#include <vector>

#include "archive/make_directory_path.h"
#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"
#include "product/cli/file_system.h"
#include "product/cli/progress_line.h"
#include "rtl/exception.h"

namespace {

// Expands the current entry into target through a temporary file beside it.
void WriteEntryFile(TArchiveReader& reader, const EntryRecord& record, const std::string& name,
                    const std::string& target) {
  const std::string temporary = TemporaryNameBeside(target);
  try {
    {
      TFileStream file(temporary, TFileMode::fmCreate);
      reader.ExpandCurrent(record, name, file);
      file.Seek(0, TSeekOrigin::soEnd);  // flushes, so that a full disk is reported here
    }
    if (IsDirectory(target)) throw Exception("Cannot write \"" + target + "\": a folder of that name exists");
    MoveOverFile(temporary, target);
  } catch (...) {
    RemoveQuietly(temporary);
    throw;
  }
  ApplyFileFacts(target, record.FileDate, record.FileAttributes);
}

}  // namespace

int ExtractArchive(const std::string& archivePath, const std::string& folder, int32_t key, bool quiet) {
  TProgressLine progress(!quiet && IsTerminal(stderr));
  TArchiveReader reader(archivePath, key, progress.Handler());
  std::vector<std::string> paths;
  reader.ForEachEntry([&](const EntryRecord&, const std::string& name) {
    paths.push_back(EntryNameToRelativePath(name));
  });

  const std::string base = folder.empty() ? "." : folder;
  MakeDirectoryPath(base);
  size_t index = 0;
  reader.ForEachEntry([&](const EntryRecord& record, const std::string& name) {
    const std::string target = JoinPath(base, paths[index++]);
    const std::string parent = ParentFolder(target);
    if (!parent.empty()) MakeDirectoryPath(parent);
    progress.Begin(ArchiveToNative(name));
    WriteEntryFile(reader, record, name, target);
    progress.End();
  });
  return static_cast<int>(paths.size());
}
