// Reading a ZIP archive through its central directory.
//
// Opening finds the end record in the last 64 KB + 22 bytes, follows the ZIP64 locator to the
// ZIP64 end record when there is one, and reads the whole central directory in one piece after
// checking that its size and count fit the file. Bytes in front of the archive (a self-extracting
// program) shift every offset by the same amount, found as the difference between where the
// directory ends and where the end record says it ends. Each entry's local header is then read
// and checked against its central record (signature, method, name; sizes and CRC unless a data
// descriptor follows), and the entries' data ranges are checked against one another and against
// the directory: an entry whose data overlaps another's, or whose sizes cannot be true, is
// refused before anything of it is expanded.
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "formats/format_errors.h"
#include "formats/little_endian.h"
#include "formats/name_code_page.h"
#include "formats/source_range.h"
#include "formats/unix_mode_type.h"
#include "formats/zip/zip_format.h"
#include "formats/zip/zip_records.h"
#include "rtl/dos_datetime.h"
#include "rtl/utf8.h"

using namespace rtl;

namespace formats::zip {

std::string MethodName(uint16_t method) {
  switch (method) {
    case 0: return "Stored";
    case 1: return "Shrink";
    case 2: case 3: case 4: case 5: return "Reduce";
    case 6: return "Implode";
    case 8: return "Deflate";
    case 9: return "Deflate64";
    case 10: return "PKWARE Implode";
    case 12: return "BZip2";
    case 14: return "LZMA";
    case 18: return "IBM TERSE";
    case 19: return "IBM LZ77";
    case 93: return "Zstandard";
    case 95: return "XZ";
    case 96: return "JPEG";
    case 97: return "WavPack";
    case 98: return "PPMd";
    case 99: return "AES";
    default: return "method " + std::to_string(method);
  }
}

namespace {

constexpr int32_t kChunkSize = 1 << 16;           // bytes read or inflated at a time
constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;  // 1970-01-01 in 100 ns since 1601
constexpr int64_t kFileTimeTicksPerSecond = 10000000;
constexpr uint32_t kDosFolder = 0x10;

// Where an entry's pieces are, besides what TFormatEntry says.
struct TPlace {
  int64_t headerOffset = 0;  // the local header, in the source
  int64_t dataOffset = 0;    // the first stored byte, in the source
  bool sound = false;        // the local header was read and agrees; the data lies in the file
  bool elsewhere = false;    // the entry starts in another part of a split archive
};

// The end of the central directory: where it is and what it says.
struct TDirectory {
  int64_t endRecordOffset = 0;  // where the end record (or the ZIP64 end record) starts
  uint64_t count = 0;           // entries
  uint64_t size = 0;            // bytes of the central directory
  uint64_t offset = 0;          // its offset as the archive states it
  uint32_t disk = 0;            // the number of this part
  uint32_t directoryDisk = 0;   // the part the directory starts on
};

// Offset of the end record: the last signature in the tail whose comment reaches the file's end
// exactly, else the last one whose comment fits; -1 when none.
int64_t FindEndRecord(const TByteSource& source) {
  const int64_t size = source.Size();
  if (size < kEndRecordSize) return -1;
  const int64_t tailStart = std::max<int64_t>(0, size - kEndRecordSize - kMaxCommentSize);
  std::vector<uint8_t> tail(static_cast<size_t>(size - tailStart));
  if (source.ReadAt(tailStart, tail.data(), static_cast<int32_t>(tail.size())) != static_cast<int32_t>(tail.size()))
    return -1;
  int64_t fitting = -1;
  for (int64_t i = static_cast<int64_t>(tail.size()) - kEndRecordSize; i >= 0; --i) {
    const uint8_t* p = tail.data() + i;
    if (Get32(p) != kEndRecordSignature) continue;
    const int64_t after = static_cast<int64_t>(tail.size()) - i - kEndRecordSize;
    if (Get16(p + 20) == after) return tailStart + i;
    if (Get16(p + 20) < after && fitting < 0) fitting = tailStart + i;
  }
  return fitting;
}

TDirectory ReadDirectoryEnd(const TByteSource& source, int64_t endOffset) {
  uint8_t e[kEndRecordSize];
  ReadExactAt(source, endOffset, e, kEndRecordSize, "the end record");
  TDirectory d;
  d.endRecordOffset = endOffset;
  d.disk = Get16(e + 4);
  d.directoryDisk = Get16(e + 6);
  d.count = Get16(e + 10);
  d.size = Get32(e + 12);
  d.offset = Get32(e + 16);
  if (endOffset < kZip64LocatorSize) return d;
  uint8_t l[kZip64LocatorSize];
  ReadExactAt(source, endOffset - kZip64LocatorSize, l, kZip64LocatorSize, "the ZIP64 locator");
  if (Get32(l) != kZip64LocatorSignature) return d;
  // The ZIP64 end record is found where the locator says, or, in front of a self-extractor's
  // program, right before the locator.
  int64_t at = static_cast<int64_t>(std::min<uint64_t>(Get64(l + 8), INT64_MAX));
  uint8_t z[kZip64EndRecordSize];
  if (!InSource(source, at, kZip64EndRecordSize) || (source.ReadAt(at, z, kZip64EndRecordSize), Get32(z) != kZip64EndRecordSignature)) {
    at = endOffset - kZip64LocatorSize - kZip64EndRecordSize;
    ReadExactAt(source, at, z, kZip64EndRecordSize, "the ZIP64 end record");
    if (Get32(z) != kZip64EndRecordSignature) throw EFormatDamaged("the ZIP64 locator points at no ZIP64 end record");
  }
  d.endRecordOffset = at;
  d.disk = Get32(z + 16);
  d.directoryDisk = Get32(z + 20);
  d.count = Get64(z + 32);
  d.size = Get64(z + 40);
  d.offset = Get64(z + 48);
  return d;
}

// The extra fields of a record, walked as (tag, data) pairs; a field that runs past the end
// ends the walk.
template <class Visit>
void ForEachExtra(const uint8_t* p, size_t size, Visit visit) {
  size_t i = 0;
  while (i + 4 <= size) {
    const uint16_t tag = Get16(p + i);
    const uint16_t length = Get16(p + i + 2);
    if (i + 4 + length > size) return;
    visit(tag, p + i + 4, static_cast<size_t>(length));
    i += 4 + length;
  }
}

class TZipReader : public TFormatReader {
 public:
  TZipReader(const TByteSource& source, const TReadOptions& options) : source_(source), options_(options) { Load(); }

  const TFormat& Format() const override { return ZipFormat(); }
  const std::vector<TFormatEntry>& Entries() const override { return entries_; }
  void Expand(size_t index, TStream& dest) const override;
  void ReadStored(size_t index, TStream& dest) const override;

 private:
  void Load();
  void ReadCentralRecord(const uint8_t* p, size_t left, size_t& used, uint32_t thisDisk);
  void CheckLocalHeader(size_t index);
  void CheckRanges(int64_t directoryStart);
  const TPlace& SoundPlace(size_t index) const;

  const TByteSource& source_;        // the archive
  TReadOptions options_;             // the name code page
  int64_t shift_ = 0;                // bytes in front of the archive (a self-extractor's program)
  std::vector<TFormatEntry> entries_;
  std::vector<TPlace> places_;       // where each entry's pieces are
};

void TZipReader::Load() {
  const int64_t endOffset = FindEndRecord(source_);
  if (endOffset < 0) throw EFormatDamaged("no ZIP end record");
  const TDirectory d = ReadDirectoryEnd(source_, endOffset);
  if (d.size > static_cast<uint64_t>(d.endRecordOffset)) throw EFormatDamaged("the central directory is larger than the file");
  const int64_t directoryStart = d.endRecordOffset - static_cast<int64_t>(d.size);
  if (d.offset > static_cast<uint64_t>(directoryStart)) throw EFormatDamaged("the central directory's offset lies past its end");
  shift_ = directoryStart - static_cast<int64_t>(d.offset);
  if (d.count > d.size / kCentralHeaderSize) throw EFormatDamaged("the end record counts more entries than the central directory can hold");
  if (d.size > static_cast<uint64_t>(INT32_MAX)) throw EFormatDamaged("the central directory is larger than 2 GiB");
  std::vector<uint8_t> directory(static_cast<size_t>(d.size));
  ReadExactAt(source_, directoryStart, directory.data(), static_cast<int32_t>(d.size), "the central directory");
  size_t at = 0;
  for (uint64_t i = 0; i < d.count; ++i) {
    size_t used = 0;
    ReadCentralRecord(directory.data() + at, directory.size() - at, used, d.disk);
    at += used;
  }
  for (size_t i = 0; i < entries_.size(); ++i) CheckLocalHeader(i);
  CheckRanges(directoryStart);
}

void TZipReader::ReadCentralRecord(const uint8_t* p, size_t left, size_t& used, uint32_t thisDisk) {
  const std::string where = "central record " + std::to_string(entries_.size() + 1);
  if (left < kCentralHeaderSize) throw EFormatDamaged("the central directory ends inside " + where);
  if (Get32(p) != kCentralHeaderSignature) throw EFormatDamaged(where + " has no signature");
  const uint16_t madeBy = Get16(p + 4);
  const uint16_t flags = Get16(p + 8);
  const uint16_t method = Get16(p + 10);
  const uint32_t dosTime = Get32(p + 12);
  const uint16_t nameLength = Get16(p + 28);
  const uint16_t extraLength = Get16(p + 30);
  const uint16_t commentLength = Get16(p + 32);
  const size_t recordSize = kCentralHeaderSize + nameLength + extraLength + commentLength;
  if (left < recordSize) throw EFormatDamaged("the central directory ends inside " + where);
  used = recordSize;

  TFormatEntry e;
  uint64_t packed = Get32(p + 20);
  uint64_t size = Get32(p + 24);
  uint64_t offset = Get32(p + 42);
  uint32_t disk = Get16(p + 34);
  const uint32_t external = Get32(p + 38);
  e.RawName.assign(reinterpret_cast<const char*>(p + kCentralHeaderSize), nameLength);
  e.Crc = Get32(p + 16);
  e.MethodCode = method;
  e.Method = MethodName(method);
  e.FormatFlags = flags;
  e.HostSystem = static_cast<uint8_t>(madeBy >> 8);
  e.Modified = FileDateToUnixTime(static_cast<int32_t>(dosTime));

  std::string unicodeName;
  bool zip64Short = false;
  ForEachExtra(p + kCentralHeaderSize + nameLength, extraLength, [&](uint16_t tag, const uint8_t* x, size_t n) {
    if (tag == kExtraZip64) {
      // Only the fields whose 32-bit (16-bit for the disk) value is the marker are here, in order.
      size_t k = 0;
      const auto take = [&](uint64_t& field) {
        if (k + 8 > n) return zip64Short = true, void();
        field = Get64(x + k);
        k += 8;
      };
      if (size == kZip64Marker32) take(size);
      if (packed == kZip64Marker32) take(packed);
      if (offset == kZip64Marker32) take(offset);
      if (disk == kZip64Marker16 && k + 4 <= n) disk = Get32(x + k);
    } else if (tag == kExtraTimestamp && n >= 5 && (x[0] & 1)) {
      e.Modified = static_cast<int32_t>(Get32(x + 1));
    } else if (tag == kExtraNtfs && n >= 4) {
      ForEachExtra(x + 4, n - 4, [&](uint16_t attribute, const uint8_t* t, size_t m) {
        if (attribute == kNtfsTimeTag && m >= 24) {
          const int64_t ticks = static_cast<int64_t>(Get64(t) & 0x7FFFFFFFFFFFFFFFULL);
          e.Modified = (ticks - kFileTimeUnixEpoch) / kFileTimeTicksPerSecond;
        }
      });
    } else if (tag == kExtraUnicodePath && n >= 5 && x[0] == 1) {
      const uint32_t nameCrc = Get32(x + 1);
      if (nameCrc == crc32(0, p + kCentralHeaderSize, nameLength))
        unicodeName.assign(reinterpret_cast<const char*>(x + 5), n - 5);
    }
  });

  if ((flags & kFlagUtf8) != 0)
    e.Name = DecodeName(e.RawName, kUtf8CodePage);
  else if (!unicodeName.empty() && rtl::IsUtf8(unicodeName))
    e.Name = unicodeName;
  else
    e.Name = DecodeUnflaggedName(e.RawName, options_.CodePage);
  std::replace(e.Name.begin(), e.Name.end(), '\\', '/');

  // The low byte holds DOS attributes (Unix makers keep them there too); a Unix maker puts the
  // mode in the high 16 bits.
  e.Attributes = external & 0xFF;
  if (e.HostSystem == kHostUnix && (external >> 16) != 0) {
    e.UnixMode = external >> 16;
    e.HasUnixMode = true;
  }
  const bool slash = !e.Name.empty() && e.Name.back() == '/';
  if (slash || (e.Attributes & kDosFolder) || (e.HasUnixMode && (e.UnixMode & kUnixTypeBits) == kUnixFolder))
    e.Kind = TEntryKind::Folder;
  if (e.HasUnixMode && (e.UnixMode & kUnixTypeBits) == kUnixLink) e.Kind = TEntryKind::Link;
  while (!e.Name.empty() && e.Name.back() == '/') e.Name.pop_back();

  e.Size = static_cast<int64_t>(std::min<uint64_t>(size, INT64_MAX));
  e.PackedSize = static_cast<int64_t>(std::min<uint64_t>(packed, INT64_MAX));
  e.Encrypted = (flags & (kFlagEncrypted | kFlagStrongEncryption)) != 0 || method == 99;
  e.UnsupportedMethod = method != kMethodStored && method != kMethodDeflate;

  TPlace place;
  place.elsewhere = disk != thisDisk;
  place.headerOffset = offset > static_cast<uint64_t>(INT64_MAX - shift_) ? -1 : static_cast<int64_t>(offset) + shift_;

  if (zip64Short)
    e.Refusal = "its ZIP64 extra field is too short for the sizes it stands for";
  else if (disk != thisDisk)
    e.Refusal = "it is stored in another part of a split archive (part " + std::to_string(disk + 1) + ")";
  else if (e.Kind == TEntryKind::Link)
    e.Refusal = "it is a symbolic link, which is never made";
  else if (e.Encrypted)
    e.Refusal = "it is encrypted";
  else if (e.UnsupportedMethod)
    e.Refusal = "its method, " + e.Method + " (" + std::to_string(method) + "), is not supported";
  else if (method == kMethodStored && e.Size != e.PackedSize)
    e.Refusal = "stored with " + std::to_string(e.PackedSize) + " bytes but claims " + std::to_string(e.Size);
  else if (method == kMethodDeflate && e.Size / kMaxDeflateRatio > e.PackedSize)
    e.Refusal = "claims " + std::to_string(e.Size) + " bytes from " + std::to_string(e.PackedSize) +
                " stored bytes, more than deflate can give";
  entries_.push_back(std::move(e));
  places_.push_back(place);
}

// Reads the local header and checks it against the central record; marks the entry refused when
// it cannot be trusted.
void TZipReader::CheckLocalHeader(size_t index) {
  TFormatEntry& e = entries_[index];
  TPlace& place = places_[index];
  if (place.elsewhere) return;
  uint8_t h[kLocalHeaderSize];
  if (place.headerOffset < 0 || !InSource(source_, place.headerOffset, kLocalHeaderSize)) {
    if (e.Refusal.empty()) e.Refusal = "its local header lies outside the archive";
    return;
  }
  ReadExactAt(source_, place.headerOffset, h, kLocalHeaderSize, "a local header");
  const std::string refusal = [&]() -> std::string {
    if (Get32(h) != kLocalHeaderSignature) return "its local header has no signature";
    const uint16_t flags = Get16(h + 6);
    if (Get16(h + 8) != e.MethodCode) return "its local header names another method";
    const uint16_t nameLength = Get16(h + 26);
    const uint16_t extraLength = Get16(h + 28);
    const int64_t dataOffset = place.headerOffset + kLocalHeaderSize + nameLength + extraLength;
    if (!InSource(source_, place.headerOffset, kLocalHeaderSize + nameLength + extraLength))
      return "the archive ends inside its local header";
    std::vector<uint8_t> variable(static_cast<size_t>(nameLength) + extraLength);
    ReadExactAt(source_, place.headerOffset + kLocalHeaderSize, variable.data(), static_cast<int32_t>(variable.size()),
                "a local header");
    if (std::string(reinterpret_cast<const char*>(variable.data()), nameLength) != e.RawName)
      return "its local header holds another name";
    if ((flags & kFlagDataDescriptor) == 0 && !e.Encrypted) {
      uint64_t localPacked = Get32(h + 18), localSize = Get32(h + 22);
      ForEachExtra(variable.data() + nameLength, extraLength, [&](uint16_t tag, const uint8_t* x, size_t n) {
        if (tag != kExtraZip64) return;
        size_t k = 0;
        if (localSize == kZip64Marker32 && k + 8 <= n) localSize = Get64(x + k), k += 8;
        if (localPacked == kZip64Marker32 && k + 8 <= n) localPacked = Get64(x + k), k += 8;
      });
      if (Get32(h + 14) != e.Crc) return "its local header holds another CRC";
      if (localSize != static_cast<uint64_t>(e.Size) || localPacked != static_cast<uint64_t>(e.PackedSize))
        return "its local header gives other sizes than the central directory";
    }
    if (!InSource(source_, dataOffset, e.PackedSize)) return "its stored data runs past the end of the archive";
    place.dataOffset = dataOffset;
    return {};
  }();
  if (!refusal.empty()) {
    if (e.Refusal.empty()) e.Refusal = refusal;
    return;
  }
  place.sound = true;
}

// Refuses every entry whose header and data overlap another entry's or the central directory.
void TZipReader::CheckRanges(int64_t directoryStart) {
  std::vector<size_t> order;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (places_[i].sound) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return places_[a].headerOffset < places_[b].headerOffset; });
  const auto end = [&](size_t i) { return places_[i].dataOffset + entries_[i].PackedSize; };
  int64_t furthest = -1;   // the furthest end of the ranges before
  size_t furthestEntry = 0;
  for (size_t i : order) {
    if (furthest > places_[i].headerOffset) {
      const std::string why = "its data overlaps that of another entry";
      for (size_t k : {i, furthestEntry}) {
        places_[k].sound = false;
        if (entries_[k].Refusal.empty()) entries_[k].Refusal = why;
      }
    }
    if (end(i) > furthest) {
      furthest = end(i);
      furthestEntry = i;
    }
    if (end(i) > directoryStart) {
      places_[i].sound = false;
      if (entries_[i].Refusal.empty()) entries_[i].Refusal = "its data runs into the central directory";
    }
  }
}

const TPlace& TZipReader::SoundPlace(size_t index) const {
  if (index >= entries_.size()) throw EEntryRefused("no entry " + std::to_string(index + 1) + " in the archive");
  if (!places_[index].sound) throw EEntryRefused("\"" + entries_[index].Name + "\": " + entries_[index].Refusal);
  return places_[index];
}

// An inflate state, ended when it goes.
class TInflater {
 public:
  TInflater() {
    if (inflateInit2(&z_, -MAX_WBITS) != Z_OK) throw EEntryDamaged("zlib cannot start inflating");
  }
  ~TInflater() { inflateEnd(&z_); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;
  z_stream& Get() { return z_; }

 private:
  z_stream z_{};  // the zlib state
};

void TZipReader::Expand(size_t index, TStream& dest) const {
  const TPlace& place = SoundPlace(index);
  const TFormatEntry& e = entries_[index];
  if (!e.Refusal.empty()) throw EEntryRefused("\"" + e.Name + "\": " + e.Refusal);
  const std::string name = "\"" + e.Name + "\": ";
  TSourceRange stored(source_, place.dataOffset, e.PackedSize);
  std::vector<uint8_t> in(kChunkSize);
  uint32_t crc = crc32(0, nullptr, 0);
  int64_t produced = 0;
  const auto emit = [&](const uint8_t* bytes, int32_t n) {
    if (n > e.Size - produced) throw EEntryDamaged(name + "expands to more than the " + std::to_string(e.Size) + " bytes it claims");
    crc = crc32(crc, bytes, static_cast<uInt>(n));
    dest.WriteBuffer(bytes, n);
    produced += n;
  };
  if (e.MethodCode == kMethodStored) {
    for (int32_t n; (n = stored.Read(in.data(), kChunkSize)) > 0;) emit(in.data(), n);
  } else {
    TInflater inflater;
    z_stream& z = inflater.Get();
    std::vector<uint8_t> out(kChunkSize);
    int status = Z_OK;
    while (status != Z_STREAM_END) {
      if (z.avail_in == 0) {
        const int32_t n = stored.Read(in.data(), kChunkSize);
        if (n <= 0) throw EEntryDamaged(name + "the deflate stream ends before its last block");
        z.next_in = in.data();
        z.avail_in = static_cast<uInt>(n);
      }
      z.next_out = out.data();
      z.avail_out = kChunkSize;
      status = inflate(&z, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        throw EEntryDamaged(name + "damaged deflate stream (" + (z.msg ? z.msg : "zlib error") + ")");
      emit(out.data(), kChunkSize - static_cast<int32_t>(z.avail_out));
    }
  }
  if (produced != e.Size)
    throw EEntryDamaged(name + "expanded to " + std::to_string(produced) + " bytes instead of " + std::to_string(e.Size));
  if (crc != e.Crc) throw EEntryDamaged(name + "CRC-32 mismatch: the data is damaged");
}

void TZipReader::ReadStored(size_t index, TStream& dest) const {
  const TPlace& place = SoundPlace(index);
  TSourceRange stored(source_, place.dataOffset, entries_[index].PackedSize);
  std::vector<uint8_t> buffer(kChunkSize);
  int64_t copied = 0;
  for (int32_t n; (n = stored.Read(buffer.data(), kChunkSize)) > 0; copied += n) dest.WriteBuffer(buffer.data(), n);
  if (copied != entries_[index].PackedSize) throw EEntryDamaged("\"" + entries_[index].Name + "\": its stored data cannot be read whole");
}

}  // namespace

int64_t FindZip(const TByteSource& source) {
  const int64_t endOffset = FindEndRecord(source);
  if (endOffset < 0) return -1;
  try {
    const TDirectory d = ReadDirectoryEnd(source, endOffset);
    if (d.size > static_cast<uint64_t>(d.endRecordOffset)) return -1;
    const int64_t directoryStart = d.endRecordOffset - static_cast<int64_t>(d.size);
    if (d.offset > static_cast<uint64_t>(directoryStart)) return -1;
    return directoryStart - static_cast<int64_t>(d.offset);
  } catch (const EFormatDamaged&) {
    return -1;
  }
}

std::unique_ptr<TFormatReader> OpenZip(const TByteSource& source, const TReadOptions& options) {
  return std::make_unique<TZipReader>(source, options);
}

}  // namespace formats::zip
