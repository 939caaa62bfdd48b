// Writing a ZIP archive: each entry's local header, its data deflated through zlib (or stored when
// deflating does not make it smaller; on any thread, into any stream), the header rewritten with
// the CRC and sizes once they are known, and at the end the central directory with the end record,
// in ZIP64 form when a size, an offset or the count needs it. Names are UTF-8 with flag bit 11;
// every entry carries an extended timestamp beside its DOS time.
#include <zlib.h>

#include <ctime>
#include <vector>

#include "formats/format_errors.h"
#include "formats/little_endian.h"
#include "formats/name_code_page.h"
#include "formats/progress_count.h"
#include "formats/unix_mode_type.h"
#include "formats/zip/zip_format.h"
#include "formats/zip/zip_records.h"
#include "rtl/dos_datetime.h"
#include "rtl/utf8.h"

using namespace rtl;

namespace formats::zip {

namespace {

// Input is read, and deflate output drained, in pieces of 64 KiB; the deflate loop tells that
// output is pending when a whole piece of this size is filled.
constexpr int32_t kChunkSize = 1 << 16;           // bytes read or deflated at a time
constexpr int kDefaultLevel = 6;
// 9 bytes: 2 for the tag, 2 for the data length, 1 flag byte and 4 for the Unix time; the writer
// always sets only the modification bit.
constexpr int kTimestampExtraSize = 9;             // tag, size, flags, modification time
// 4 bytes of tag and length, then the expanded size and the stored size, 8 bytes each, in that
// order.
constexpr int kZip64LocalExtraSize = 20;           // tag, size, expanded and stored size
// An entry whose data may come near 4 GiB gets the ZIP64 field in its local header ahead.
constexpr int64_t kZip64Ahead = 0xFFFFFFFFLL - (1 << 20);
constexpr uint32_t kDosFolder = 0x10;
constexpr uint32_t kDosAttributeBits = 0x27;        // read-only, hidden, system, archive
constexpr size_t kMaxNameBytes = 0xFFFF;         // a name's length field is 16 bits

// What the central directory needs of an entry written.
struct TWritten {
  // The raw bytes written to both headers; for a folder they end with the added slash.
  std::string name;          // the name's bytes
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t dosTime = 0;
  int64_t modified = 0;      // for the extended timestamp
  uint32_t crc = 0;
  // Stored (packed) byte count; it is compared against the 32-bit marker to choose the ZIP64 form.
  uint64_t packed = 0;
  uint64_t size = 0;
  // The output position when the entry began; EndEntry seeks back here to rewrite the header.
  uint64_t offset = 0;       // of the local header
  uint8_t host = kHostDos;
  uint32_t external = 0;     // external attributes
};

// A deflate state, ended when it goes.
class TDeflater {
 public:
  // Negative window bits give raw deflate, with no zlib header or trailer, the form that ZIP
  // method 8 stores.
  explicit TDeflater(int level) {
    if (deflateInit2(&z_, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw EWriteError("zlib cannot start deflating");
  }
  ~TDeflater() { deflateEnd(&z_); }
  TDeflater(const TDeflater&) = delete;
  TDeflater& operator=(const TDeflater&) = delete;
  z_stream& Get() { return z_; }

 private:
  z_stream z_{};  // the zlib state
};

// A zero from the conversion is taken to mean the time cannot be shown in DOS form, and the fixed
// earliest date is written instead.
uint32_t DosTimeOf(int64_t modified) {
  const int32_t stamp = UnixTimeToFileDate(static_cast<std::time_t>(modified));
  return stamp == 0 ? 0x00210000 : static_cast<uint32_t>(stamp);  // before 1980: 1980-01-01
}

class TZipWriter : public TFormatWriter {
 public:
  // A level outside 1..9, 0 included, falls back to 6.
  TZipWriter(TStream& dest, const TWriteOptions& options)
      : TFormatWriter(dest), level_(options.Level >= 1 && options.Level <= 9 ? options.Level : kDefaultLevel) {}

  TPackedData PackData(const TNewEntry& entry, TStream* data, TStream& stored,
                       const codecs::TShowProgressEvent& progress) const override;
  void BeginEntry(const TNewEntry& entry, int64_t size) override;
  void EndEntry(const TPackedData& packed) override;
  void AbandonEntry() override;
  void Copy(const TFormatReader& reader, size_t index) override;
  void Finish() override;

 private:
  std::string LocalHeader(const TWritten& w, bool zip64) const;
  void Deflate(TStream& data, TStream& stored, TPackedData& packed, TProgressCount& told) const;
  static void Store(TStream& data, TStream& stored, TPackedData& packed, TProgressCount& told);
  void CheckOpen() const {
    if (finished_) throw EWriteError("the ZIP archive is already finished");
  }

  int level_;                      // deflate level 1..9
  std::vector<TWritten> written_;  // every entry so far, for the central directory
  TWritten begun_;                 // the entry begun, completed by EndEntry
  bool begunZip64_ = false;        // its local header has the ZIP64 field
  std::string begunName_;          // its name as given, for messages
  bool finished_ = false;
};

// The header is built the same way for the placeholder and the rewrite, so both have the same
// length as long as zip64 is the same. For example, a 5-byte name without ZIP64 gives 30 + 5 + 9 =
// 44 bytes.
std::string TZipWriter::LocalHeader(const TWritten& w, bool zip64) const {
  std::string h;
  Put32(h, kLocalHeaderSignature);
  Put16(h, zip64 ? kVersionZip64 : kVersionDefault);
  Put16(h, w.flags);
  Put16(h, w.method);
  Put32(h, w.dosTime);
  Put32(h, w.crc);
  // With ZIP64, both 32-bit size fields hold the marker, and the real sizes go in the extra field
  // below.
  Put32(h, zip64 ? kZip64Marker32 : static_cast<uint32_t>(w.packed));
  Put32(h, zip64 ? kZip64Marker32 : static_cast<uint32_t>(w.size));
  Put16(h, static_cast<uint32_t>(w.name.size()));
  Put16(h, kTimestampExtraSize + (zip64 ? kZip64LocalExtraSize : 0));
  h += w.name;
  Put16(h, kExtraTimestamp);
  Put16(h, 5);
  Put8(h, 1);
  // Only the low 32 bits of the time are kept, read as a signed value.
  Put32(h, static_cast<uint32_t>(static_cast<int32_t>(w.modified)));
  if (zip64) {
    Put16(h, kExtraZip64);
    Put16(h, 16);
    Put64(h, w.size);
    Put64(h, w.packed);
  }
  return h;
}

// Input is taken until Read gives nothing, then one last call with Z_FINISH closes the stream. The
// CRC and Size count the input bytes, and StoredSize counts the output bytes.
void TZipWriter::Deflate(TStream& data, TStream& stored, TPackedData& packed, TProgressCount& told) const {
  TDeflater deflater(level_);
  z_stream& z = deflater.Get();
  std::vector<uint8_t> in(kChunkSize), out(kChunkSize);
  uint32_t crc = crc32(0, nullptr, 0);
  int flush = Z_NO_FLUSH;
  while (flush != Z_FINISH) {
    const int32_t n = data.Read(in.data(), kChunkSize);
    if (n <= 0) flush = Z_FINISH;
    // A negative Read result is counted as zero bytes everywhere.
    crc = crc32(crc, in.data(), static_cast<uInt>(n > 0 ? n : 0));
    packed.Size += n > 0 ? n : 0;
    told.Count(n > 0 ? n : 0);
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(n > 0 ? n : 0);
    // A completely filled output buffer may mean zlib holds more, so the loop calls deflate again
    // until some room is left.
    do {
      z.next_out = out.data();
      z.avail_out = kChunkSize;
      deflate(&z, flush);
      const int32_t made = kChunkSize - static_cast<int32_t>(z.avail_out);
      stored.WriteBuffer(out.data(), made);
      packed.StoredSize += made;
    } while (z.avail_out == 0);
  }
  packed.Crc = crc;
}

void TZipWriter::Store(TStream& data, TStream& stored, TPackedData& packed, TProgressCount& told) {
  std::vector<uint8_t> buffer(kChunkSize);
  uint32_t crc = crc32(0, nullptr, 0);
  for (int32_t n; (n = data.Read(buffer.data(), kChunkSize)) > 0;) {
    crc = crc32(crc, buffer.data(), static_cast<uInt>(n));
    stored.WriteBuffer(buffer.data(), n);
    packed.Size += n;
    told.Count(n);
  }
  packed.Crc = crc;
  packed.StoredSize = packed.Size;
}

// Only the streams and local state are touched, so packing can run away from the writer. A folder,
// or a null data stream, gives an empty stored entry.
TPackedData TZipWriter::PackData(const TNewEntry& entry, TStream* data, TStream& stored,
                                 const codecs::TShowProgressEvent& progress) const {
  TPackedData packed;
  packed.Method = kMethodStored;
  if (entry.Folder || data == nullptr) return packed;
  const int64_t dataStart = data->Position();
  const int64_t storedStart = stored.Position();
  TProgressCount told(progress, data->Size() - dataStart);
  packed.Method = kMethodDeflate;
  Deflate(*data, stored, packed, told);
  // A tie also stores. For example, 100 input bytes that deflate to 100 are stored, which saves
  // the inflate step.
  if (packed.StoredSize >= packed.Size) {
    // Deflating did not pay: the data is read again and stored over what was written.
    data->SetPosition(dataStart);
    // Rewinding makes the stored copy overwrite the deflated bytes instead of following them.
    stored.SetPosition(storedStart);
    told.CountFrom(0);
    packed = {};
    packed.Method = kMethodStored;
    Store(*data, stored, packed, told);
  }
  return packed;
}

// Writes a placeholder local header, with zero CRC and sizes, at the current position. The entry's
// stored bytes must then follow, and then EndEntry (or AbandonEntry) must be called, because
// EndEntry takes the position at that time as the end of the data.
void TZipWriter::BeginEntry(const TNewEntry& entry, int64_t size) {
  CheckOpen();
  if (!rtl::IsUtf8(entry.Name) || entry.Name.empty()) throw EEntryRefused("an entry name must be non-empty UTF-8");
  TWritten w;
  w.name = entry.Name + (entry.Folder ? "/" : "");
  // The length is checked after the folder slash is added, because the slash counts toward the
  // 16-bit field.
  if (w.name.size() > kMaxNameBytes) throw EEntryRefused("\"" + entry.Name + "\": the name is longer than ZIP allows");
  // Bit 11 is set only for names that are not pure ASCII.
  w.flags = IsAscii(w.name) ? 0 : kFlagUtf8;
  w.modified = entry.Modified;
  w.dosTime = DosTimeOf(entry.Modified);
  w.offset = static_cast<uint64_t>(dest_.Position());
  w.host = entry.HasUnixMode ? kHostUnix : kHostDos;
  w.external = (entry.Attributes & kDosAttributeBits) | (entry.Folder ? kDosFolder : 0);
  // A Unix mode goes into the high 16 bits, and host is set to Unix so that readers look for it
  // there.
  if (entry.HasUnixMode) w.external |= UnixModeWithType(entry.UnixMode, entry.Folder) << 16;
  w.method = kMethodStored;
  // The header length cannot change after the data follows it, so ZIP64 room is reserved ahead.
  // This happens for sizes from 4,294,967,295 − 1,048,576 = 4,293,918,719 bytes, which leaves
  // slack for deflate output that is a little larger than its input. Folders never reserve it.
  begunZip64_ = !entry.Folder && size >= kZip64Ahead;
  const std::string placeholder = LocalHeader(w, begunZip64_);
  dest_.WriteBuffer(placeholder.data(), static_cast<int32_t>(placeholder.size()));
  begun_ = w;
  begunName_ = entry.Name;
}

void TZipWriter::EndEntry(const TPackedData& packed) {
  TWritten& w = begun_;
  w.method = static_cast<uint16_t>(packed.Method);
  w.crc = packed.Crc;
  w.size = static_cast<uint64_t>(packed.Size);
  w.packed = static_cast<uint64_t>(packed.StoredSize);
  // Without the reserved field, sizes at or above the marker cannot be recorded, so the entry
  // fails instead of being written with wrong sizes.
  if (!begunZip64_ && (w.size >= kZip64Marker32 || w.packed >= kZip64Marker32))
    throw EWriteError("\"" + begunName_ + "\" grew past 4 GiB while it was packed");
  const int64_t end = dest_.Position();
  // The full header overwrites the placeholder in place, and then the position returns to the end
  // of the data so that the next entry follows it.
  dest_.SetPosition(static_cast<int64_t>(w.offset));
  const std::string header = LocalHeader(w, begunZip64_);
  dest_.WriteBuffer(header.data(), static_cast<int32_t>(header.size()));
  dest_.SetPosition(end);
  written_.push_back(w);
}

// Going back to the header start drops the entry: it is never added to written_, and the next
// entry or Finish overwrites its bytes.
void TZipWriter::AbandonEntry() { dest_.SetPosition(static_cast<int64_t>(begun_.offset)); }

// The entry's stored bytes are copied as they are, through the reader's ReadStored, with no
// re-compression, and the original raw name, CRC and sizes are kept.
void TZipWriter::Copy(const TFormatReader& reader, size_t index) {
  CheckOpen();
  if (&reader.Format() != &ZipFormat()) throw EEntryRefused("only an entry of a ZIP archive can be copied into one as stored");
  const TFormatEntry& e = reader.Entries().at(index);
  if (e.FormatFlags & (kFlagStrongEncryption | kFlagMaskedHeaders))
    throw EEntryRefused("\"" + e.Name + "\": its strong encryption cannot be carried over");
  TWritten w;
  w.name = e.RawName;
  // The data-descriptor flag is dropped because this header carries the CRC and sizes directly.
  w.flags = static_cast<uint16_t>(e.FormatFlags & (kFlagEncrypted | 0x0006 | kFlagUtf8));
  w.method = static_cast<uint16_t>(e.MethodCode);
  w.modified = e.Modified;
  w.dosTime = DosTimeOf(e.Modified);
  w.crc = e.Crc;
  w.size = static_cast<uint64_t>(e.Size);
  w.packed = static_cast<uint64_t>(e.PackedSize);
  w.offset = static_cast<uint64_t>(dest_.Position());
  w.host = e.HostSystem;
  w.external = (e.Attributes & 0xFF) | (e.HasUnixMode ? e.UnixMode << 16 : 0);
  // The sizes are known here, so ZIP64 is used only when a size actually reaches the marker.
  const bool zip64 = w.size >= kZip64Marker32 || w.packed >= kZip64Marker32;
  const std::string header = LocalHeader(w, zip64);
  dest_.WriteBuffer(header.data(), static_cast<int32_t>(header.size()));
  reader.ReadStored(index, dest_);
  written_.push_back(w);
}

// Writes one central record per entry in written_, in the same order, then the end record. Before
// the end record come the ZIP64 end record and its locator, when needed. After this, every other
// call that checks if the writer is open will fail.
void TZipWriter::Finish() {
  CheckOpen();
  finished_ = true;
  const uint64_t directoryStart = static_cast<uint64_t>(dest_.Position());
  std::string d;
  for (const TWritten& w : written_) {
    std::string zip64;
    // Only fields that reach the marker go into the ZIP64 extra field, in the order size, packed
    // size, offset, which is the order the reader takes them.
    if (w.size >= kZip64Marker32) Put64(zip64, w.size);
    if (w.packed >= kZip64Marker32) Put64(zip64, w.packed);
    if (w.offset >= kZip64Marker32) Put64(zip64, w.offset);
    Put32(d, kCentralHeaderSignature);
    // The high byte is the host system, and the low byte is the version the records are made by.
    Put16(d, static_cast<uint32_t>(w.host) << 8 | kVersionMadeBy);
    Put16(d, zip64.empty() ? kVersionDefault : kVersionZip64);
    Put16(d, w.flags);
    Put16(d, w.method);
    Put32(d, w.dosTime);
    Put32(d, w.crc);
    Put32(d, w.packed >= kZip64Marker32 ? kZip64Marker32 : static_cast<uint32_t>(w.packed));
    Put32(d, w.size >= kZip64Marker32 ? kZip64Marker32 : static_cast<uint32_t>(w.size));
    Put16(d, static_cast<uint32_t>(w.name.size()));
    // For example, if only the offset is past 4 GiB, this is 9 + 4 + 8 = 21.
    Put16(d, kTimestampExtraSize + (zip64.empty() ? 0 : 4 + static_cast<uint32_t>(zip64.size())));
    Put16(d, 0);  // comment
    Put16(d, 0);  // disk
    Put16(d, 0);  // internal attributes
    Put32(d, w.external);
    Put32(d, w.offset >= kZip64Marker32 ? kZip64Marker32 : static_cast<uint32_t>(w.offset));
    d += w.name;
    Put16(d, kExtraTimestamp);
    Put16(d, 5);
    Put8(d, 1);
    Put32(d, static_cast<uint32_t>(static_cast<int32_t>(w.modified)));
    if (!zip64.empty()) {
      Put16(d, kExtraZip64);
      Put16(d, static_cast<uint32_t>(zip64.size()));
      d += zip64;
    }
    // Records are written out every 1 MiB, so a large directory is never held in memory all at
    // once.
    if (d.size() >= (1u << 20)) {
      dest_.WriteBuffer(d.data(), static_cast<int32_t>(d.size()));
      d.clear();
    }
  }
  dest_.WriteBuffer(d.data(), static_cast<int32_t>(d.size()));
  // The directory ends here, and the ZIP64 end record (if any) starts here; the locator points to
  // this position.
  const uint64_t zip64End = static_cast<uint64_t>(dest_.Position());
  const uint64_t directorySize = zip64End - directoryStart;
  const uint64_t count = written_.size();
  // Any one of the count, the directory size or its offset that does not fit the classic end
  // record switches to ZIP64.
  const bool zip64 = count >= kZip64Marker16 || directorySize >= kZip64Marker32 || directoryStart >= kZip64Marker32;
  std::string e;
  if (zip64) {
    Put32(e, kZip64EndRecordSignature);
    // The size field leaves out the 4-byte signature and itself, so 56 − 12 = 44.
    Put64(e, kZip64EndRecordSize - 12);
    Put16(e, static_cast<uint32_t>(kHostDos) << 8 | kVersionMadeBy);
    Put16(e, kVersionZip64);
    Put32(e, 0);
    Put32(e, 0);
    Put64(e, count);
    Put64(e, count);
    Put64(e, directorySize);
    Put64(e, directoryStart);
    Put32(e, kZip64LocatorSignature);
    Put32(e, 0);
    Put64(e, zip64End);
    // One part in total: this writer never splits an archive.
    Put32(e, 1);
  }
  Put32(e, kEndRecordSignature);
  Put16(e, 0);
  Put16(e, 0);
  // With ZIP64, the classic end record holds markers, which send readers to the ZIP64 record.
  Put16(e, zip64 ? kZip64Marker16 : static_cast<uint32_t>(count));
  Put16(e, zip64 ? kZip64Marker16 : static_cast<uint32_t>(count));
  Put32(e, zip64 ? kZip64Marker32 : static_cast<uint32_t>(directorySize));
  Put32(e, zip64 ? kZip64Marker32 : static_cast<uint32_t>(directoryStart));
  Put16(e, 0);
  dest_.WriteBuffer(e.data(), static_cast<int32_t>(e.size()));
  // An entry stored over its deflated bytes may have left bytes beyond the end.
  if (dest_.Size() > dest_.Position()) dest_.SetSize(dest_.Position());
}

// The file extension registered with the format description below.
const char* const kZipExtensions[] = {".zip"};

// ZIP names are UTF-8 (flag bit 11): any name fits that its 16-bit length field can give.
std::string ZipNameFault(const std::string& name, const TWriteOptions&) {
  // One byte is kept for the slash that a folder gains. So a 65,535-byte name is refused, and a
  // 65,534-byte name still fits.
  return name.size() + 1 > kMaxNameBytes ? "its name is longer than a ZIP entry name may be" : "";
}

}  // namespace

std::unique_ptr<TFormatWriter> CreateZip(TStream& dest, const TWriteOptions& options) {
  return std::make_unique<TZipWriter>(dest, options);
}

const TFormat& ZipFormat() {
  // The description is built once on first call, and later calls return the same object.
  static const TFormat format{"ZIP", kZipExtensions, FindZip, OpenZip, CreateZip, ZipNameFault, CompareNamesExactly};
  return format;
}

}  // namespace formats::zip
