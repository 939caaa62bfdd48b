// See archive_contents.h.
#include "product/vellamix/window/archive_contents.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "archive/archive_format.h"
#include "product/cli/format_archive.h"
#include "product/vellamix/window/failure_text.h"
#include "rtl/dos_datetime.h"

using namespace cli;
using namespace archive;
using namespace rtl;

namespace window {

namespace {

// Entries of other formats have their attributes masked to these bits. Entries of the archiver's
// own format keep all sixteen low bits, as Read shows.
constexpr uint16_t kDosAttributeBits = 0x27;  // read-only, hidden, system, archive

}  // namespace

// The archive object lives only for this call: its entries are copied out before it is released.
// The path is kept so the window can compare it with another archive or read it again. Anything
// Open or the entry walk raises goes to the caller, and no contents are returned.
TArchiveContents TArchiveContents::Read(const std::string& path, int nameCodePage) {
  TArchiveContents contents;
  contents.path_ = path;
  const std::unique_ptr<TFormatArchive> archive = TFormatArchive::Open(path, nameCodePage);
  contents.Read(*archive);
  return contents;
}

void TArchiveContents::Read(const TFormatArchive& archive) {
  const bool own = archive.OwnFormat();  // our methods are named by the window, by number
  // Only another format's archive gets a format name, so FormatName() being non-empty is what
  // tells the window the archive is not ours.
  if (!own) formatName_ = archive.Reader().Format().Name;
  for (size_t i = 0; i < archive.Entries().size(); ++i) {
    const formats::TFormatEntry& e = archive.Entries()[i];
    // Exactly one of Method and MethodName has meaning: our own entries carry the number and an
    // empty name, and others carry the name and number 0. An entry with no MS-DOS date gets one
    // converted from its Unix modification time.
    TArchiveEntry entry{.Name = archive.NativeName(i),
                        .ExpandedSize = e.Size,
                        .CompressedSize = e.PackedSize,
                        .FileDate = e.FileDate ? *e.FileDate : UnixTimeToFileDate(static_cast<std::time_t>(e.Modified)),
                        .Attributes = static_cast<uint16_t>(e.Attributes & (own ? 0xFFFF : kDosAttributeBits)),
                        .Method = static_cast<uint8_t>(own ? e.MethodCode : 0),
                        .MethodName = own ? std::string() : e.Method,
                        .Folder = e.Kind == formats::TEntryKind::Folder,
                        .Locked = e.Locked};
    entries_.push_back(std::move(entry));
  }
  // Every entry found is listed, those after damage too: the walk keeps no record whose data is cut
  // off.
  if (const formats::TArchiveDamage* damage = archive.Reader().Damage())
    damage_ = DamageText(RaisedText(damage->ListMessage), static_cast<int64_t>(entries_.size()));
}

// Summed as int64_t from 0, so an empty archive gives 0.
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

// iota numbers the entries from 0: three entries give {0, 1, 2}, and an empty archive gives an
// empty vector.
std::vector<int> TArchiveContents::AllIndices() const {
  std::vector<int> indices(entries_.size());
  std::iota(indices.begin(), indices.end(), 0);
  return indices;
}

bool TArchiveContents::AnyLocked(const std::vector<int>& indices) const {
  // The indices are used unchecked, so each one must lie inside entries_. An empty list gives
  // false.
  return std::any_of(indices.begin(), indices.end(), [&](int index) { return entries_[index].Locked; });
}

}  // namespace window
