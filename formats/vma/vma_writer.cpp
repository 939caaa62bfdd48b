// The writer of the archiver's own format: the archive component's writer (archive_writer.h) behind
// the archive-format interface. New entries' stored data is made by the component's
// WriteEntryData with the method, level and key of the write options, so that the stored bytes are
// the component's own whichever thread packs them; an entry's record and name are written by the
// component's writer in the archive's order. Names are Windows-1251 ("\FOLDER\FILE"), compared
// without regard to case A-Z; the expanded sizes of all entries stay within the format's 2 GiB.
#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>

#include "archive/archive_writer.h"
#include "archive/compress.h"
#include "formats/format_errors.h"
#include "formats/vma/vma_format.h"
#include "rtl/cp1251.h"
#include "rtl/dos_datetime.h"
#include "rtl/utf8.h"

using namespace archive;
using namespace rtl;

namespace formats::vma {

namespace {

// A name as the interface gives it (UTF-8, "FOLDER/FILE") as the archive holds it.
std::string ArchiveName(const std::string& name) {
  std::string held(1, '\\');
  held += Utf8ToCp1251(name);
  for (char& c : held)
    if (c == '/') c = '\\';
  return held;
}

class TVmaWriter : public TFormatWriter {
 public:
  TVmaWriter(TStream& dest, const TWriteOptions& options)
      : TFormatWriter(dest), options_(options), packer_(Utf8ToCp1251(options.PackerName)) {
    compress_.Key = options.Key;
    compress_.SetComment(Utf8ToCp1251(options.Comment));
    writer_.emplace(compress_, dest, options.Method, options.Level);
  }

  TPackedData PackData(const TNewEntry& entry, TStream* data, TStream& stored,
                       const codecs::TShowProgressEvent& progress) const override {
    TStoredData made;
    int64_t size = 0;
    if (entry.Folder || data == nullptr) {
      TMemoryStream nothing;  // a folder: no data, stored (locked as any entry with a key)
      made = WriteEntryData(stored, nothing, 0, kMethodStore, options_.Key, nullptr, nullptr);
    } else {
      // No window shares a worker's thread: the codec runs without yielding the processor.
      size = data->Size() - data->Position();
      made = WriteEntryData(stored, *data, size, options_.Method, options_.Key, progress,
                            nullptr, options_.Level);
    }
    TPackedData packed;
    packed.Method = made.Method;
    packed.Size = size;
    packed.StoredSize = made.Size;
    packed.Crc = made.Crc32;
    packed.Sum = made.Sum;
    packed.KeyMode = made.KeyMode;
    return packed;
  }

  void BeginEntry(const TNewEntry& entry, int64_t size) override {
    archive::TNewEntry held;
    held.Name = ArchiveName(entry.Name);
    held.FileDate = entry.FileDate ? *entry.FileDate : UnixTimeToFileDate(static_cast<std::time_t>(entry.Modified));
    held.FileAttributes = static_cast<uint16_t>(entry.Attributes | (entry.Folder ? faDirectory : 0));
    if (entry.HasUnixMode) held.Mode = entry.UnixMode;
    held.PackerName = packer_;
    writer_->BeginEntry(held, entry.Folder ? 0 : size);
  }

  void EndEntry(const TPackedData& packed) override {
    TStoredData stored;
    stored.Method = static_cast<uint8_t>(packed.Method);
    stored.KeyMode = packed.KeyMode;
    stored.Sum = packed.Sum;
    stored.Crc32 = packed.Crc;
    stored.Size = packed.StoredSize;
    writer_->EndEntry(stored);
  }

  void AbandonEntry() override { writer_->AbandonEntry(); }

  void Copy(const TFormatReader& reader, size_t index) override { CopyEntry(reader, index, *writer_); }

  void Finish() override { writer_->Finish(); }

 private:
  TWriteOptions options_;                  // method, level and key of new entries
  std::string packer_;                     // the packing user's name, Windows-1251
  TCompress compress_;                     // the component's settings: key and comment
  std::optional<TArchiveWriter> writer_;   // the component's writer, over compress_
};

}  // namespace

std::unique_ptr<TFormatWriter> CreateVma(TStream& dest, const TWriteOptions& options) {
  return std::make_unique<TVmaWriter>(dest, options);
}

std::string VmaNameFault(const std::string& name, const TWriteOptions&) {
  if (!IsUtf8(name) || Cp1251ToUtf8(Utf8ToCp1251(name)) != name) return "its name has characters outside Windows-1251";
  return "";
}

int CompareVmaNames(const std::string& a, const std::string& b) {
  const auto folded = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = static_cast<unsigned char>(folded(a[i])), y = static_cast<unsigned char>(folded(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace formats::vma
