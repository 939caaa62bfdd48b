// Writing an LZH archive with level-2 headers: each member packed with method 4's encoder
// (-lh5-, or -lh6-/-lh7- with its 32 or 64 KB window; on any thread, into any stream), or stored
// (-lh0-) when packing does not make it smaller; the header carries the
// CRC-16 of the data, the Unix time, the DOS attributes, the Unix mode, the name and its folder
// (in the chosen code page) and its own CRC-16. A zero byte ends the archive.
#include <algorithm>
#include <utility>
#include <vector>

#include "codecs/common/codec_errors.h"
#include "codecs/common/coder_stream.h"
#include "codecs/method4/method4_levels.h"
#include "formats/format_errors.h"
#include "formats/little_endian.h"
#include "formats/lzh/lzh_crc16.h"
#include "formats/lzh/lzh_format.h"
#include "formats/lzh/lzh_header.h"
#include "formats/name_code_page.h"
#include "formats/progress_count.h"
#include "formats/unix_mode_type.h"

using namespace codecs;
using namespace rtl;

namespace formats::lzh {

namespace {

constexpr int32_t kChunkSize = 1 << 16;
constexpr int kLevel2 = 2;
constexpr uint8_t kLevel2Reserved = 0x20;
constexpr int kLevel2CrcOffset = 21;
constexpr int64_t kMaxLevel2Header = 0xFFFF;
constexpr int64_t kMaxHeaderFields = 256;  // more than a level-2 header takes besides the name
constexpr uint8_t kOsUnix = 'U';
constexpr uint8_t kOsDos = 'M';
constexpr uint32_t kDosAttributeBits = 0x27;  // read-only, hidden, system, archive
// The packed methods by the bits of their window: -lh5- 8 KB, -lh6- 32 KB, -lh7- 64 KB.
constexpr int kWindow8K = 13, kWindow32K = 15, kWindow64K = 16;
const char* PackedMethod(int windowBits) {
  switch (windowBits) {
    case kWindow8K: return "-lh5-";
    case kWindow32K: return "-lh6-";
    case kWindow64K: return "-lh7-";
  }
  throw EEntryRefused("an LZH window of 2^" + std::to_string(windowBits) + " bytes has no method");
}
constexpr char kMethodStored[] = "-lh0-";
constexpr char kMethodFolder[] = "-lhd-";

// A source that takes the CRC-16 of every byte read through it, and counts them for progress.
class TCrcInput : public TStream {
 public:
  TCrcInput(TStream& source, TProgressCount& told) : source_(source), told_(told) {}
  int32_t Read(void* buffer, int32_t count) override {
    const int32_t n = source_.Read(buffer, count);
    if (n > 0) {
      crc_ = Crc16(crc_, buffer, static_cast<size_t>(n));
      told_.Count(n);
    }
    return n;
  }
  int32_t Write(const void*, int32_t) override { throw EWriteError("an entry's source is read only"); }
  int64_t Seek(int64_t offset, TSeekOrigin origin) override { return source_.Seek(offset, origin); }
  uint16_t Crc() const { return crc_; }

 private:
  TStream& source_;      // the entry's data
  TProgressCount& told_;  // counts the bytes read
  uint16_t crc_ = 0;     // CRC-16 of the bytes read
};

// The fields of a member header to write.
struct TMember {
  std::string method;           // five bytes
  uint32_t packed = 0;
  uint32_t size = 0;
  uint32_t time = 0;            // Unix time
  uint16_t crc = 0;
  uint8_t os = kOsDos;
  std::string folder;           // folder bytes, '/' between names, ending in '/' (or empty)
  std::string name;             // name bytes
  uint32_t attributes = 0;
  uint32_t unixMode = 0;
  bool hasUnixMode = false;
};

// A level-2 header for m, with its CRC-16.
std::string Level2Header(const TMember& m) {
  std::vector<std::pair<uint8_t, std::string>> extended;
  extended.push_back({kCommonType, std::string(2, '\0')});
  extended.push_back({kNameType, m.name});
  if (!m.folder.empty()) {
    std::string folder = m.folder;
    std::replace(folder.begin(), folder.end(), '/', static_cast<char>(kFolderSeparator));
    extended.push_back({kFolderType, folder});
  }
  if (m.attributes != 0) {
    std::string a;
    Put16(a, m.attributes);
    extended.push_back({kAttributeType, a});
  }
  if (m.hasUnixMode) {
    std::string mode;
    Put16(mode, m.unixMode);
    extended.push_back({kUnixModeType, mode});
  }
  std::string h;
  Put16(h, 0);  // the total size, set below
  h += m.method;
  Put32(h, m.packed);
  Put32(h, m.size);
  Put32(h, m.time);
  Put8(h, kLevel2Reserved);
  Put8(h, kLevel2);
  Put16(h, m.crc);
  Put8(h, m.os);
  Put16(h, static_cast<uint32_t>(3 + extended.front().second.size()));
  for (size_t i = 0; i < extended.size(); ++i) {
    Put8(h, extended[i].first);
    h += extended[i].second;
    Put16(h, i + 1 < extended.size() ? static_cast<uint32_t>(3 + extended[i + 1].second.size()) : 0);
  }
  // A header whose size has a low byte of 0 would read as the end of the archive: one byte more.
  if ((h.size() & 0xFF) == 0) h.push_back('\0');
  if (static_cast<int64_t>(h.size()) > kMaxLevel2Header) throw EEntryRefused("the name is too long for an LZH header");
  h[0] = static_cast<char>(h.size() & 0xFF);
  h[1] = static_cast<char>(h.size() >> 8);
  const uint16_t crc = Crc16(0, h.data(), h.size());
  const size_t crcAt = 26 + 1;  // the common header's data, the first extended header
  h[crcAt] = static_cast<char>(crc & 0xFF);
  h[crcAt + 1] = static_cast<char>(crc >> 8);
  return h;
}

// Splits a name ("a/b/c") into its folder ("a/b/") and its last part ("c").
std::pair<std::string, std::string> SplitName(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {std::string(), name};
  return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

// TPackedData::Method of an LZH entry: 0 stored (-lh0-), else the window bits of method 4's
// packing (PackedMethod).
constexpr uint32_t kPackedStored = 0;

class TLzhWriter : public TFormatWriter {
 public:
  TLzhWriter(TStream& dest, const TWriteOptions& options)
      : TFormatWriter(dest), codePage_(options.CodePage), level_(options.Level), windowBits_(options.WindowBits) {
    PackedMethod(windowBits_);  // refuses a window without a method before anything is written
  }

  TPackedData PackData(const TNewEntry& entry, TStream* data, TStream& stored,
                       const codecs::TShowProgressEvent& progress) const override;
  void BeginEntry(const TNewEntry& entry, int64_t size) override;
  void EndEntry(const TPackedData& packed) override;
  void AbandonEntry() override { dest_.SetPosition(begunAt_); }
  void Copy(const TFormatReader& reader, size_t index) override;
  void Finish() override;

 private:
  void Write(const std::string& bytes) { dest_.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size())); }
  void CheckOpen() const {
    if (finished_) throw EWriteError("the LZH archive is already finished");
  }

  int codePage_;         // of the names
  int level_;            // method 4's level
  int windowBits_;       // method 4's window, 2^bits bytes (PackedMethod)
  TMember begun_;        // the header of the entry begun, completed by EndEntry
  int64_t begunAt_ = 0;  // where that header starts
  bool finished_ = false;
};

TPackedData TLzhWriter::PackData(const TNewEntry& entry, TStream* data, TStream& stored,
                                 const codecs::TShowProgressEvent& progress) const {
  TPackedData packed;
  if (entry.Folder || data == nullptr) return packed;
  const int64_t dataStart = data->Position();
  const int64_t size = data->Size() - dataStart;
  if (size > INT32_MAX) throw EEntryRefused("\"" + entry.Name + "\": larger than the 2 GiB an LZH entry is written up to");
  packed.Size = size;
  const int64_t storedStart = stored.Position();
  TProgressCount told(progress, size);
  if (size > 0) {
    TCrcInput input(*data, told);
    try {
      TCoderStream::Setup setup;
      setup.sourceSize = static_cast<int32_t>(size);
      setup.direction = TCodecDirection::cdCompress;
      setup.onYield = nullptr;
      TCoderStream io(stored, input, setup);
      CompressMethod4AtLevel(io, level_, windowBits_);
      io.Finish();
      packed.StoredSize = io.OutputCount();
      packed.Crc = input.Crc();
      packed.Method = static_cast<uint32_t>(windowBits_);
      if (packed.StoredSize < size) return packed;
    } catch (const EUnableToCompress&) {
    }
  }
  data->SetPosition(dataStart);
  stored.SetPosition(storedStart);
  told.CountFrom(0);
  TCrcInput input(*data, told);
  std::vector<uint8_t> buffer(kChunkSize);
  int64_t copied = 0;
  for (int32_t n; copied < size && (n = input.Read(buffer.data(), static_cast<int32_t>(std::min<int64_t>(kChunkSize, size - copied)))) > 0;) {
    stored.WriteBuffer(buffer.data(), n);
    copied += n;
  }
  if (copied != size) throw EReadError("\"" + entry.Name + "\" became shorter while it was packed");
  packed.Method = kPackedStored;
  packed.StoredSize = size;
  packed.Crc = input.Crc();
  return packed;
}

void TLzhWriter::BeginEntry(const TNewEntry& entry, int64_t size) {
  CheckOpen();
  std::string encoded;
  if (entry.Name.empty() || !EncodeName(entry.Name, codePage_, encoded))
    throw EEntryRefused("\"" + entry.Name + "\": the name cannot be written in code page " + std::to_string(codePage_));
  TMember m;
  m.time = static_cast<uint32_t>(std::max<int64_t>(entry.Modified, 0));
  m.attributes = entry.Attributes & kDosAttributeBits;
  m.unixMode = UnixModeWithType(entry.UnixMode, entry.Folder);  // LZH's mode field holds the type too
  m.hasUnixMode = entry.HasUnixMode;
  m.os = entry.HasUnixMode ? kOsUnix : kOsDos;
  if (entry.Folder) {
    m.method = kMethodFolder;
    m.folder = encoded + "/";
  } else {
    if (size > INT32_MAX) throw EEntryRefused("\"" + entry.Name + "\": larger than the 2 GiB an LZH entry is written up to");
    std::tie(m.folder, m.name) = SplitName(encoded);
    m.size = static_cast<uint32_t>(size);
    m.method = PackedMethod(windowBits_);
  }
  begunAt_ = dest_.Position();
  begun_ = m;
  Write(Level2Header(m));  // sizes and CRC follow once known; the header's length stays
}

void TLzhWriter::EndEntry(const TPackedData& packed) {
  if (begun_.method == kMethodFolder) return;  // a folder's header is whole
  begun_.method = packed.Method == kPackedStored ? kMethodStored : PackedMethod(static_cast<int>(packed.Method));
  begun_.size = static_cast<uint32_t>(packed.Size);
  begun_.packed = static_cast<uint32_t>(packed.StoredSize);
  begun_.crc = static_cast<uint16_t>(packed.Crc);
  const int64_t end = dest_.Position();
  dest_.SetPosition(begunAt_);
  Write(Level2Header(begun_));
  dest_.SetPosition(end);
}

void TLzhWriter::Copy(const TFormatReader& reader, size_t index) {
  CheckOpen();
  if (&reader.Format() != &LzhFormat()) throw EEntryRefused("only an entry of an LZH archive can be copied into one as stored");
  const TFormatEntry& e = reader.Entries().at(index);
  if (e.Size > UINT32_MAX || e.PackedSize > UINT32_MAX) throw EEntryRefused("\"" + e.Name + "\": too large for a level-2 header");
  TMember m;
  m.method = e.Method;
  m.packed = static_cast<uint32_t>(e.PackedSize);
  m.size = static_cast<uint32_t>(e.Size);
  m.time = static_cast<uint32_t>(std::max<int64_t>(e.Modified, 0));
  m.crc = static_cast<uint16_t>(e.Crc);
  m.os = e.HostSystem;
  m.attributes = e.Attributes;
  m.unixMode = e.UnixMode;
  m.hasUnixMode = e.HasUnixMode;
  if (e.Kind == TEntryKind::Folder && e.Method == kMethodFolder) {
    m.folder = e.RawName + (e.RawName.empty() || e.RawName.back() == '/' ? "" : "/");
  } else {
    std::tie(m.folder, m.name) = SplitName(e.RawName);
  }
  Write(Level2Header(m));
  reader.ReadStored(index, dest_);
}

void TLzhWriter::Finish() {
  CheckOpen();
  finished_ = true;
  Write(std::string(1, '\0'));
}

const char* const kLzhExtensions[] = {".lzh", ".lha"};

// LZH names are bytes in the code page chosen for them: a name fits when each of its characters
// has a place there and its bytes leave room in the header for its other fields.
std::string LzhNameFault(const std::string& name, const TWriteOptions& options) {
  std::string encoded;
  if (!EncodeName(name, options.CodePage, encoded))
    return "its name has characters that code page " + std::to_string(options.CodePage) +
           " of LZH names cannot hold (--names chooses another)";
  if (static_cast<int64_t>(encoded.size()) > kMaxLevel2Header - kMaxHeaderFields) return "its name is too long for an LZH header";
  return "";
}

}  // namespace

std::unique_ptr<TFormatWriter> CreateLzh(TStream& dest, const TWriteOptions& options) {
  return std::make_unique<TLzhWriter>(dest, options);
}

const TFormat& LzhFormat() {
  static const TFormat format{"LZH", kLzhExtensions, FindLzh, OpenLzh, CreateLzh, LzhNameFault, CompareNamesExactly};
  return format;
}

}  // namespace formats::lzh
