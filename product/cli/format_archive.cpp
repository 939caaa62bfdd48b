// The reader of every format: recognising, native names, the entries as the expanding operations
// take them, the key, the damage, and each entry's expansion with progress and one-line failures.
#include "product/cli/format_archive.h"

#include <algorithm>

#include "formats/format_errors.h"
#include "formats/vma/vma_format.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"
#include "product/cli/file_status.h"
#include "product/cli/progress_stream.h"
#include "product/cli/standard_archive.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"

namespace cli {

using namespace codecs;
using namespace rtl;

namespace {

constexpr uint16_t kDosAttributeBits = 0x27;  // read-only, hidden, system, archive: what a file takes
constexpr uint32_t kPermissionBits = 0777;    // the Unix permissions an extracted file may get

// "entry ..." at the start of a message.
std::string Capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// A format's failure without the entry name it begins with ("NAME": ...), which the command line
// gives in its own form.
std::string Reason(const std::string& message, const std::string& name) {
  const std::string prefix = "\"" + name + "\": ";
  return message.compare(0, prefix.size(), prefix) == 0 ? message.substr(prefix.size()) : message;
}

// The path, once it is known not to name a folder (a folder opens for reading on Linux). "-" read
// as standard input names standard input, whatever the current folder holds under that name.
const std::string& NotAFolder(const std::string& path) {
  if (!ReadsStandardInput(path) && IsDirectory(path)) throw EFOpenError("Cannot read \"" + path + "\": it is a folder");
  return path;
}

}  // namespace

std::unique_ptr<TFormatArchive> TFormatArchive::Open(const std::string& path, int nameCodePage, int32_t key) {
  const formats::TFormat* format = nullptr;
  {
    TReadOnlyFile file(NotAFolder(path));
    const TFileSource source(file);
    format = formats::Recognize(source);
    // The archiver's own format, tried first, says why the file is none of its archives.
    if (format == nullptr)
      throw ENotAnArchive("\"" + path + "\" is not an archive (" + formats::vma::HeaderFault(source) + ")");
  }
  return std::make_unique<TFormatArchive>(path, *format, nameCodePage, key);
}

TFormatArchive::TFormatArchive(const std::string& path, const formats::TFormat& format, int nameCodePage,
                               int32_t key)
    : path_(path), file_(path), source_(file_), format_(format) {
  options_.CodePage = nameCodePage;
  options_.Key = key;
  options_.ArchiveName = path;
  try {
    reader_ = format.Open(source_, options_);
  } catch (const formats::EFormatDamaged& damage) {
    throw EReadError("\"" + path + "\": Damaged " + format.Name + " archive: " + damage.Message());
  }
  natives_.reserve(Entries().size());
  for (const formats::TFormatEntry& entry : Entries()) {
    TNativeName native;
    std::string name;
    const bool fits = Utf8ToNativeName(entry.Name, name);
    native.Name = "\\" + name;
    std::replace(native.Name.begin(), native.Name.end(), '/', '\\');
    if (!entry.Name.empty() && (entry.Name[0] == '/' || entry.Name[0] == '\\'))
      native.Fault = "an absolute path would be written outside the target folder";
    else if (!fits)
      native.Fault = "its name has characters this system's file names cannot hold here";
    else
      native.Fault = EntryNameFault(native.Name);
    natives_.push_back(std::move(native));
  }
}

bool TFormatArchive::OwnFormat() const { return &format_ == &formats::vma::VmaFormat(); }

size_t TFormatArchive::UsableEntries() const {
  const formats::TArchiveDamage* damage = reader_->Damage();
  return damage != nullptr ? damage->Usable : Entries().size();
}

void TFormatArchive::RaiseDamage() const {
  if (const formats::TArchiveDamage* damage = reader_->Damage()) throw EReadError(damage->Message);
}

void TFormatArchive::SetKey(int32_t key) {
  // The reader holds its options: a new one reads the same entries with the key.
  options_.Key = key;
  reader_ = format_.Open(source_, options_);
}

bool TFormatArchive::AskKeyFor(size_t index, TOperationListener& listener) {
  if (!Entries()[index].Locked || options_.Key != 0) return false;
  if (const std::optional<int32_t> key = listener.KeyWanted({path_, NativeName(index)})) SetKey(*key);
  return true;
}

std::string TFormatArchive::EntryContext(size_t index) const {
  return "entry \"" + NativeName(index) + "\" of \"" + path_ + "\"";
}

bool TFormatArchive::Selects(const TEntrySelection& selection, size_t index) const {
  return selection.Includes(NativeName(index));
}

std::vector<TExpandableEntry> TFormatArchive::SelectEntries(const TEntrySelection& selection,
                                                            TOperationListener& listener) {
  std::vector<TExpandableEntry> entries;
  std::vector<size_t> chosen;
  TOperationTotals totals;
  for (size_t i = 0; i < UsableEntries(); ++i) {
    if (!Selects(selection, i)) continue;
    chosen.push_back(i);
    ++totals.Entries;
    totals.Bytes += Entries()[i].PackedSize;
  }
  listener.TotalsKnown(totals);
  for (size_t i : chosen)
    if (Entries()[i].Locked) {
      AskKeyFor(i, listener);
      break;
    }
  for (size_t i : chosen) {
    const formats::TFormatEntry& e = Entries()[i];
    TExpandableEntry entry;
    entry.NativeName = NativeName(i);
    entry.Context = EntryContext(i);
    entry.NameFault = natives_[i].Fault;
    if (entry.NameFault.empty()) entry.Components = NameComponents(entry.NativeName);
    entry.Refusal = e.Refusal;
    entry.Folder = e.Kind == formats::TEntryKind::Folder;
    entry.StoredBytes = e.PackedSize;
    entry.ExpandedSize = e.Size;
    entry.FileDate = e.FileDate ? *e.FileDate : UnixTimeToFileDate(static_cast<std::time_t>(e.Modified));
    entry.Attributes = static_cast<uint16_t>(e.Attributes & kDosAttributeBits);
    if (e.HasUnixMode) entry.UnixMode = e.UnixMode & kPermissionBits;
    if (!entry.Folder)
      entry.Expand = [this, i](TStream& dest, const TShowProgressEvent& progress) { Expand(i, dest, progress); };
    else
      entry.Expand = [](TStream&, const TShowProgressEvent&) {};
    entries.push_back(std::move(entry));
  }
  return entries;
}

void TFormatArchive::Expand(size_t index, TStream& dest, const TShowProgressEvent& progress) const {
  const formats::TFormatEntry& e = Entries()[index];
  TProgressStream counted(dest, e.Size, progress);
  try {
    reader_->Expand(index, counted);
  } catch (const EWriteError&) {
    throw;  // the destination takes no more: no fault of the entry
  } catch (const formats::EWrongKey& failure) {
    throw EWrongKey(Capitalized(EntryContext(index)) + ": " + failure.Message());
  } catch (const Exception& failure) {
    throw Exception(Capitalized(EntryContext(index)) + ": " + Reason(failure.Message(), e.Name));
  }
}

}  // namespace cli
