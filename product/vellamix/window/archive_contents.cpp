// See archive_contents.h.
#include "product/vellamix/window/archive_contents.h"

#include <algorithm>
#include <numeric>

#include "product/cli/archive_reader.h"

namespace window {

TArchiveContents TArchiveContents::Read(const std::string& path) {
  TArchiveContents contents;
  contents.path_ = path;
  TArchiveReader reader(path, 0, {});
  reader.ForEachEntry(
      [&](const EntryRecord& record, const std::string& name) {
        contents.entries_.push_back({.Name = name,
                                     .ExpandedSize = record.ExpandedSize,
                                     .CompressedSize = record.CompressedSize,
                                     .FileDate = record.FileDate,
                                     .Attributes = record.FileAttributes,
                                     .Method = record.MethodNumber,
                                     .Locked = record.KeyMode > 0});
      },
      TArchiveReader::TPastTotal::Visit);
  reader.CheckTotal();
  return contents;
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
