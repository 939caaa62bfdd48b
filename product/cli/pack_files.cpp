// Packing: check the names, write the archive under a temporary name, rename it into place.
#include "product/cli/pack_files.h"

#include <cstdlib>

#include "archive/archive_writer.h"
#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"
#include "product/cli/file_system.h"
#include "product/cli/progress_line.h"
#include "rtl/exception.h"
#include "rtl/string_list.h"

namespace {

// The packing user's login name, recorded with every entry.
std::string PackerName() {
#ifdef _WIN32
  const char* name = std::getenv("USERNAME");
#else
  const char* name = std::getenv("USER");
#endif
  return name != nullptr ? NativeToArchive(name) : std::string();
}

void CheckNames(const std::vector<TPackItem>& items) {
  TStringList seen;
  for (const TPackItem& item : items) {
    if (seen.IndexOf(item.EntryName) >= 0)
      throw Exception("Two files would get the same entry name " + QuotedEntryName(item.EntryName));
    seen.Add(item.EntryName);
  }
}

void WriteArchive(TStream& out, const std::vector<TPackItem>& items, uint8_t method, int32_t key,
                  const std::string& comment, bool quiet) {
  TProgressLine progress(!quiet && IsTerminal(stderr));
  TCompress compress;
  compress.Key = key;
  compress.SetComment(NativeToArchive(comment));
  compress.OnShowProgress = progress.Handler();
  TArchiveWriter writer(compress, out, method);
  const std::string packer = PackerName();
  for (const TPackItem& item : items) {
    const TFileFacts facts = ReadFileFacts(item.Path);
    TFileStream source(item.Path, TFileMode::fmOpenRead);
    TNewEntry entry;
    entry.Name = item.EntryName;
    entry.FileDate = facts.FileDate;
    entry.FileAttributes = facts.Attributes;
    entry.PackerName = packer;
    progress.Begin(ArchiveToNative(item.EntryName));
    const uint8_t used = writer.AddEntry(entry, source, facts.Size);
    progress.End();
    if (used != method && key > 0)
      WriteError("vellamix: warning: " + QuotedEntryName(item.EntryName) +
                 " could not be compressed and is stored without the key's protection\n");
  }
  writer.Finish();
}

}  // namespace

std::vector<TPackItem> CollectFolder(const std::string& folder, const std::string& entryPrefix) {
  std::vector<TPackItem> items;
  for (const std::string& relative : ListFilesBelow(folder)) {
    if (!FitsArchiveNames(relative))
      throw Exception("Cannot pack \"" + JoinPath(folder, relative) + "\": its name has characters outside Windows-1251");
    items.push_back({JoinPath(folder, relative), entryPrefix + RelativePathToEntryName(relative)});
  }
  return items;
}

int PackFiles(const std::string& archivePath, const std::vector<TPackItem>& items, uint8_t method, int32_t key,
              const std::string& comment, bool quiet) {
  CheckNames(items);
  if (!FitsArchiveNames(comment)) throw Exception("The comment has characters outside Windows-1251");
  if (IsDirectory(archivePath)) throw Exception("Cannot write \"" + archivePath + "\": it is a folder");
  const std::string temporary = TemporaryNameBeside(archivePath);
  try {
    {
      TFileStream out(temporary, TFileMode::fmCreate);
      WriteArchive(out, items, method, key, comment, quiet);
    }
    MoveOverFile(temporary, archivePath);
  } catch (...) {
    RemoveQuietly(temporary);
    throw;
  }
  return static_cast<int>(items.size());
}
