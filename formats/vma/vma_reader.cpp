// The reader of the archiver's own format: the header and the entry walk when the archive is
// opened (the entries before damage kept, the damage kept for the verbs), and each entry's
// expansion with the component's codecs and every check of the archiver, read at positions so
// that several threads expand entries at once.
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "archive/archive_errors.h"
#include "archive/archive_format.h"
#include "archive/archive_writer.h"
#include "archive/compress.h"
#include "archive/crc32.h"
#include "archive/entry_note.h"
#include "archive/entry_walk.h"
#include "formats/format_errors.h"
#include "formats/source_range.h"
#include "formats/vma/vma_format.h"
#include "rtl/cp1251.h"
#include "rtl/dos_datetime.h"

using namespace archive;
using namespace rtl;

namespace formats::vma {

namespace {

// A CRC-32 as its note writes it.
std::string CrcText(uint32_t crc) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", crc);
  return text;
}

// The method's name as listings show it: its identifier, or "#N" for a number outside the table.
std::string MethodName(uint8_t method) {
  if (method < kMethodCount) return std::string(kMethodTable[method]);
  std::string text(1, '#');
  return text.append(std::to_string(method));
}

// Passes the expanded bytes on while counting them and taking their byte sum and CRC-32.
class TCheckedOutput : public TStream {
 public:
  explicit TCheckedOutput(TStream& next) : next_(next) {}
  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void* buffer, int32_t count) override {
    next_.WriteBuffer(buffer, count);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    uint32_t sum = 0;  // a local, which the byte loads cannot alias: the loop stays vectorised
    for (int32_t i = 0; i < count; ++i) sum += bytes[i];
    sum_ += sum;
    crc_.Add(buffer, static_cast<size_t>(count));
    count_ += count;
    return count;
  }
  // Only the current position can be asked for: it is the number of bytes written.
  int64_t Seek(int64_t, TSeekOrigin) override { return count_; }

  int64_t Count() const { return count_; }
  uint32_t Sum() const { return sum_; }
  uint32_t Crc32() const { return crc_.Value(); }

 private:
  TStream& next_;       // where the bytes go on to
  TCrc32 crc_;          // the CRC-32 of the bytes passed on
  uint32_t sum_ = 0;    // their 32-bit wrap-around sum
  int64_t count_ = 0;   // bytes passed on
};

// The header read from the source, or the component's reason for refusing it.
struct THeaderRead {
  ArchiveHeader Header{};   // the header as read
  std::string CompressId;   // its identifier
  std::string Comment;      // its comment, Windows-1251
  std::string Fault;        // why it is no header of ours; "" when it is one
};

THeaderRead ReadHeader(const TByteSource& source) {
  THeaderRead read;
  try {
    if (source.Size() < kArchiveHeaderSize) throw EInvalidHeader();  // too short to hold a header
    TSourceRange stream(source, 0, source.Size());
    TCompress compress;
    compress.ReadArchiveHeader(stream, read.Header, read.CompressId);
    read.Comment = compress.Comment();
  } catch (const Exception& failure) {
    read.Fault = failure.Message();
  }
  return read;
}

class TVmaReader : public TFormatReader {
 public:
  TVmaReader(const TByteSource& source, const TReadOptions& options) : source_(source), options_(options) {
    THeaderRead read = ReadHeader(source);
    if (!read.Fault.empty()) throw EFormatDamaged(read.Fault);
    header_ = read.Header;
    facts_ = {read.CompressId, Cp1251ToUtf8(read.Comment), 0};
    if (header_.StampCreated != 0) facts_.Created = FileDateToUnixTime(header_.StampCreated);
    Walk(read.CompressId);
  }

  const TFormat& Format() const override { return VmaFormat(); }
  const std::vector<TFormatEntry>& Entries() const override { return entries_; }
  TArchiveFacts Facts() const override { return facts_; }
  const TArchiveDamage* Damage() const override { return damage_ ? &*damage_ : nullptr; }

  void Expand(size_t index, TStream& dest) const override {
    const EntryRecord& record = records_[index];
    if (record.MethodNumber == kMethodCustom)
      throw EEntryRefused("stored in the application-defined form (method 3), which this program cannot expand");
    if (record.MethodNumber >= kMethodCount)
      throw EEntryRefused("unknown method number " + std::to_string(record.MethodNumber));
    if (record.KeyMode > 0 && options_.Key == 0)
      throw EWrongKey("locked: give its key with -k (" + EInvalidKey().Message() + ")");
    if (index >= Usable()) throw EEntryRefused(damage_->Message);
    const TEntryNote note = ReadEntryNote(GetShortText(record.EntryNote));
    if (note.Garbled) throw EEntryDamaged("its note of checks is damaged");
    if (note.Record && *note.Record != RecordCrc32(record, entries_[index].RawName))
      throw EEntryDamaged("its record is damaged (the CRC-32 of its fields and name does not match)");
    // A component of its own: the component's codec runs keep their state in the run.
    TCompress compress;
    compress.Key = options_.Key;
    compress.OnYield = nullptr;  // no window shares the thread: keep the processor under load
    TSourceRange stored(source_, offsets_[index], record.CompressedSize);
    TCheckedOutput checked(dest);
    try {
      compress.ExpandEntryData(checked, stored, record.CompressedSize, record.ExpandedSize, record.EntryCheckSum,
                               record.MethodNumber, compressId_, record.KeyMode);
    } catch (const EWriteError&) {
      throw;  // the destination takes no more: no fault of the entry
    } catch (const EInvalidKey& failure) {
      throw EWrongKey("wrong key (" + failure.Message() + ")");
    } catch (const Exception& failure) {
      throw EEntryDamaged(failure.Message());
    }
    // The component copies stored data on trust; the archiver checks it as it checks the others.
    if (record.MethodNumber == kMethodStore && static_cast<int32_t>(checked.Sum()) != record.EntryCheckSum) {
      if (record.KeyMode <= 0) throw EEntryDamaged(EBadChecksum().Message());
      if (StoredCheckSum(checked.Sum(), record.KeyMode, options_.Key) != record.EntryCheckSum)
        throw EWrongKey("wrong key (" + EInvalidKey().Message() + ")");
    }
    if (checked.Count() != record.ExpandedSize)
      throw EEntryDamaged("expanded to " + std::to_string(checked.Count()) + " bytes instead of " +
                          std::to_string(record.ExpandedSize));
    if (note.Crc32 && *note.Crc32 != checked.Crc32())
      throw EEntryDamaged("CRC-32 error: the data is damaged (CRC-32 " + CrcText(checked.Crc32()) + ", " +
                          CrcText(*note.Crc32) + " expected)");
  }

  // Copies the entry into writer as stored.
  void CopyInto(size_t index, TArchiveWriter& writer) const {
    TSourceRange stored(source_, offsets_[index], records_[index].CompressedSize);
    writer.CopyEntry(records_.at(index), entries_[index].RawName, stored);
  }

  void ReadStored(size_t index, TStream& dest) const override {
    TSourceRange stored(source_, offsets_[index], records_[index].CompressedSize);
    dest.CopyFrom(stored, records_[index].CompressedSize);
  }

 private:
  size_t Usable() const { return damage_ ? damage_->Usable : entries_.size(); }

  // `"ARCHIVE": Damaged archive: why`.
  std::string DamageText(const std::string& why) const {
    return "\"" + options_.ArchiveName + "\": Damaged archive: " + why;
  }

  // Walks the entries from the end of the header to the end of the source; keeps the entries
  // before damage and the damage.
  void Walk(const std::string& compressId) {
    compressId_ = compressId;
    TSourceRange stream(source_, 0, source_.Size());
    stream.SetPosition(kArchiveHeaderSize);
    TEntryWalk walk(stream, TWalkEnd::AtStreamEnd);
    int64_t total = 0;
    std::optional<TArchiveDamage> pastTotal;  // the first entry that takes the sizes past the total
    std::string walkDamage;                   // what ended the walk early
    try {
      while (walk.Next()) {
        const EntryRecord& record = walk.Record();
        if (record.ExpandedSize < 0)
          throw EReadError("Damaged archive: negative expanded size (" + std::to_string(record.ExpandedSize) +
                           ") in the entry record at offset " + std::to_string(walk.RecordOffset()));
        if (!pastTotal && total + record.ExpandedSize > header_.TotalSize)
          pastTotal = TArchiveDamage{entries_.size(),
                                     DamageText("entry \"" + Cp1251ToUtf8(walk.Name()) + "\" of \"" +
                                                options_.ArchiveName +
                                                "\" would take the expanded sizes past the header's total of " +
                                                std::to_string(header_.TotalSize) + " bytes"),
                                     {}};
        total += record.ExpandedSize;
        Add(record, walk.Name(), stream.Position());
        walk.SkipData();
      }
    } catch (const EReadError& damage) {
      walkDamage = "\"" + options_.ArchiveName + "\": " + damage.Message();
    }
    std::string totalDamage;  // what the total check finds after a whole walk
    if (total < header_.TotalSize)
      totalDamage = DamageText("its entries hold " + std::to_string(total) + " of the " +
                               std::to_string(header_.TotalSize) +
                               " bytes its header announces (the archive is cut short?)");
    else if (total > header_.TotalSize)
      totalDamage = DamageText("its entries hold " + std::to_string(total) + " bytes, more than the " +
                               std::to_string(header_.TotalSize) + " its header announces");
    if (pastTotal) {
      pastTotal->ListMessage = walkDamage.empty() ? totalDamage : walkDamage;
      damage_ = std::move(pastTotal);
    } else if (!walkDamage.empty()) {
      damage_ = TArchiveDamage{entries_.size(), walkDamage, walkDamage};
    } else if (!totalDamage.empty()) {
      damage_ = TArchiveDamage{entries_.size(), totalDamage, totalDamage};
    }
  }

  // Keeps the entry whose stored data starts at dataOffset.
  void Add(const EntryRecord& record, const std::string& raw, int64_t dataOffset) {
    const TEntryNote note = ReadEntryNote(GetShortText(record.EntryNote));
    TFormatEntry entry;
    entry.Name = InterfaceName(raw);
    entry.RawName = raw;
    entry.ListedName = Cp1251ToUtf8(raw);
    entry.Size = record.ExpandedSize;
    entry.PackedSize = record.CompressedSize;
    entry.Method = MethodName(record.MethodNumber);
    entry.MethodCode = record.MethodNumber;
    entry.FileDate = record.FileDate;
    entry.Modified = FileDateToUnixTime(record.FileDate);
    entry.Attributes = record.FileAttributes;
    if (note.Mode) {
      entry.UnixMode = *note.Mode;
      entry.HasUnixMode = true;
    }
    if (note.Crc32) {
      entry.Crc = *note.Crc32;
      entry.HasCrc32 = true;
    }
    // A folder entry has the folder attribute and no data.
    if ((record.FileAttributes & faDirectory) != 0 && record.ExpandedSize == 0) entry.Kind = TEntryKind::Folder;
    entry.Locked = record.KeyMode > 0;
    entries_.push_back(std::move(entry));
    records_.push_back(record);
    offsets_.push_back(dataOffset);
  }

  const TByteSource& source_;              // the archive
  TReadOptions options_;                   // the key and the archive's name for messages
  ArchiveHeader header_{};                 // the header as read
  std::string compressId_;                 // its identifier
  TArchiveFacts facts_;                    // its identifier, comment and creation time
  std::vector<TFormatEntry> entries_;      // the entries found, in order
  std::vector<EntryRecord> records_;       // their records, by index
  std::vector<int64_t> offsets_;           // where each one's stored data starts
  std::optional<TArchiveDamage> damage_;   // why the archive is not whole, when it is not
};

int64_t Find(const TByteSource& source) { return HeaderFault(source).empty() ? 0 : -1; }

std::unique_ptr<TFormatReader> Open(const TByteSource& source, const TReadOptions& options) {
  return std::make_unique<TVmaReader>(source, options);
}

}  // namespace

std::string InterfaceName(const std::string& raw) {
  std::string name = Cp1251ToUtf8(raw);
  if (!name.empty() && name[0] == '\\') name.erase(0, 1);
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

std::string HeaderFault(const TByteSource& source) { return ReadHeader(source).Fault; }

void CopyEntry(const TFormatReader& reader, size_t index, TArchiveWriter& writer) {
  if (&reader.Format() != &VmaFormat())
    throw EEntryRefused("only an entry of a Vellamix archive can be copied into one as stored");
  static_cast<const TVmaReader&>(reader).CopyInto(index, writer);
}

const TFormat& VmaFormat() {
  // No extensions: FormatForName chooses the other formats' writers by name; this one is written
  // under any other name.
  static const TFormat format{"Vellamix", {}, Find, Open, CreateVma, VmaNameFault, CompareVmaNames};
  return format;
}

}  // namespace formats::vma
