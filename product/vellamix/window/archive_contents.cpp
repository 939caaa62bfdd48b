// See archive_contents.h.
#include "product/vellamix/window/archive_contents.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "archive/archive_format.h"
#include "product/cli/archive_reader.h"
#include "product/cli/format_archive.h"
#include "product/vellamix/window/cli_text.h"
#include "product/vellamix/window/failure_text.h"
#include "rtl/cp1251.h"
#include "rtl/dos_datetime.h"
#include "win/wide_text.h"

using namespace archive;
using namespace rtl;

namespace window {

namespace {

constexpr uint16_t kDosAttributeBits = 0x27;  // read-only, hidden, system, archive

// An entry of ours from its record.
TArchiveEntry OwnEntry(const EntryRecord& record, const std::string& name) {
  return {.Name = name,
          .ExpandedSize = record.ExpandedSize,
          .CompressedSize = record.CompressedSize,
          .FileDate = record.FileDate,
          .Attributes = record.FileAttributes,
          .Method = record.MethodNumber,
          .Folder = (record.FileAttributes & faDirectory) != 0 && record.ExpandedSize == 0,
          .Locked = record.KeyMode > 0};
}

}  // namespace

TArchiveContents TArchiveContents::Read(const std::string& path, int nameCodePage) {
  TArchiveContents contents;
  contents.path_ = path;
  if (const std::unique_ptr<TFormatArchive> other = TFormatArchive::OpenOther(CliText(path), nameCodePage))
    contents.ReadOther(*other);
  else
    contents.ReadOwn();
  return contents;
}

void TArchiveContents::ReadOwn() {
  TArchiveReader reader(CliText(path_), 0, {});
  try {
    reader.ForEachEntry([&](const EntryRecord& record, const std::string& name) { entries_.push_back(OwnEntry(record, name)); },
                        TArchiveReader::TPastTotal::Visit);
    reader.CheckTotal();
  } catch (const EReadError& damage) {
    // The entries before the damage are whole: the walk reads no record whose data is cut off.
    damage_ = DamageText(WindowText(damage.Message()), static_cast<int64_t>(entries_.size()));
  }
}

void TArchiveContents::ReadOther(const TFormatArchive& archive) {
  formatName_ = archive.Reader().Format().Name;
  for (size_t i = 0; i < archive.Entries().size(); ++i) {
    const formats::TFormatEntry& e = archive.Entries()[i];
    TArchiveEntry entry{.Name = WindowText(archive.NativeName(i)),
                        .ExpandedSize = e.Size,
                        .CompressedSize = e.PackedSize,
                        .FileDate = UnixTimeToFileDate(static_cast<std::time_t>(e.Modified)),
                        .Attributes = static_cast<uint16_t>(e.Attributes & kDosAttributeBits),
                        .MethodName = e.Method,
                        .Folder = e.Kind == formats::TEntryKind::Folder};
    if (Cp1251ToUtf8(Utf8ToCp1251(e.Name)) != e.Name) {
      std::string whole = "\\" + e.Name;
      std::replace(whole.begin(), whole.end(), '/', '\\');
      entry.WideName = win::Utf8ToWide(whole);
    }
    entries_.push_back(std::move(entry));
  }
}

int64_t TArchiveContents::ExpandedTotal() const {
  int64_t total = 0;
  for (const TArchiveEntry& entry : entries_) total += entry.ExpandedSize;
  return total;
}

int64_t TArchiveContents::CompressedTotal() const {
  int64_t total = 0;
  for (const TArchiveEntry& entry : entries_) total += entry.CompressedSize;
  return total;
}

std::vector<int> TArchiveContents::AllIndices() const {
  std::vector<int> indices(entries_.size());
  std::iota(indices.begin(), indices.end(), 0);
  return indices;
}

bool TArchiveContents::AnyLocked(const std::vector<int>& indices) const {
  return std::any_of(indices.begin(), indices.end(), [&](int index) { return entries_[index].Locked; });
}

}  // namespace window
