// Reading an LZH archive: the member headers one after another from the first, found at the
// file's start or, in a self-extracting program, at the first place in its front part where a
// header passes every check. Members are expanded by our own codecs: -lh1- is method 2's stream,
// -lh4-/-lh5- method 4's with its 8 KB window, -lh6-/-lh7- with the 32 KB and 64 KB windows;
// -lh0- and -lz4- are stored, -lhd- is a folder. The CRC-16 of the expanded data is checked.
#include <algorithm>
#include <vector>

#include "codecs/common/codec_errors.h"
#include "codecs/common/coder_stream.h"
#include "codecs/method2/method2.h"
#include "codecs/method4/method4_decoder.h"
#include "formats/format_errors.h"
#include "formats/lzh/lzh_crc16.h"
#include "formats/lzh/lzh_format.h"
#include "formats/lzh/lzh_header.h"
#include "formats/name_code_page.h"
#include "formats/source_range.h"
#include "formats/unix_mode_type.h"

using namespace codecs;
using namespace rtl;

namespace formats::lzh {

namespace {

constexpr int64_t kSearchLimit = 8 << 20;  // a self-extractor's program is looked through this far
constexpr int32_t kChunkSize = 1 << 16;
constexpr uint32_t kDosFolder = 0x10;

enum class TMethod { Stored, Folder, Method2, Method4_8K, Method4_32K, Method4_64K, Unsupported };

TMethod MethodOf(const std::string& id) {
  if (id == "-lh0-" || id == "-lz4-") return TMethod::Stored;
  if (id == "-lhd-") return TMethod::Folder;
  if (id == "-lh1-") return TMethod::Method2;
  if (id == "-lh4-" || id == "-lh5-") return TMethod::Method4_8K;
  if (id == "-lh6-") return TMethod::Method4_32K;
  if (id == "-lh7-") return TMethod::Method4_64K;
  return TMethod::Unsupported;
}

// A stream that takes the CRC-16 and the count of the bytes written through it, refusing any
// byte past the size the entry claims.
class TCheckedOutput : public TStream {
 public:
  TCheckedOutput(TStream& dest, int64_t limit, const std::string& name) : dest_(dest), limit_(limit), name_(name) {}
  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void* buffer, int32_t count) override {
    if (count > limit_ - written_) throw EEntryDamaged(name_ + "expands to more than the " + std::to_string(limit_) + " bytes it claims");
    dest_.WriteBuffer(buffer, count);
    crc_ = Crc16(crc_, buffer, static_cast<size_t>(count));
    written_ += count;
    return count;
  }
  int64_t Seek(int64_t, TSeekOrigin) override { return written_; }
  uint16_t Crc() const { return crc_; }
  int64_t Written() const { return written_; }

 private:
  TStream& dest_;          // where the bytes go
  int64_t limit_;          // bytes the entry claims
  std::string name_;       // "NAME": for messages
  uint16_t crc_ = 0;       // CRC-16 so far
  int64_t written_ = 0;    // bytes so far
};

class TLzhReader : public TFormatReader {
 public:
  TLzhReader(const TByteSource& source, const TReadOptions& options);

  const TFormat& Format() const override { return LzhFormat(); }
  const std::vector<TFormatEntry>& Entries() const override { return entries_; }
  void Expand(size_t index, TStream& dest) const override;
  void ReadStored(size_t index, TStream& dest) const override;

 private:
  const TByteSource& source_;
  std::vector<TFormatEntry> entries_;
  std::vector<int64_t> dataOffsets_;  // each entry's first stored byte
  std::vector<bool> hasCrc_;          // the entry's header holds a CRC-16
};

TLzhReader::TLzhReader(const TByteSource& source, const TReadOptions& options) : source_(source) {
  int64_t position = FindLzh(source);
  if (position < 0) throw EFormatDamaged("no LZH header");
  TLzhHeader h;
  while (ReadHeader(source, position, h) == THeaderRead::Member) {
    if (h.packedSize < 0 || !InSource(source, h.dataOffset, h.packedSize))
      throw EFormatDamaged("the archive ends inside the data of \"" + DecodeName(h.rawName, options.CodePage) + "\"");
    TFormatEntry e;
    e.RawName = h.rawName;
    e.Name = DecodeUnflaggedName(h.rawName, options.CodePage);
    std::replace(e.Name.begin(), e.Name.end(), '\\', '/');
    e.Size = h.size;
    e.PackedSize = h.packedSize;
    e.Method = h.method;
    e.Modified = h.modified;
    e.Attributes = h.attributes;
    e.UnixMode = h.unixMode;
    e.HasUnixMode = h.hasUnixMode;
    e.Crc = h.crc;
    e.HostSystem = h.os;
    e.FormatFlags = static_cast<uint32_t>(h.level);
    const TMethod method = MethodOf(h.method);
    if (method == TMethod::Folder || (e.Attributes & kDosFolder) || (e.HasUnixMode && (e.UnixMode & kUnixTypeBits) == kUnixFolder))
      e.Kind = TEntryKind::Folder;
    if (e.HasUnixMode && (e.UnixMode & kUnixTypeBits) == kUnixLink) e.Kind = TEntryKind::Link;
    while (!e.Name.empty() && e.Name.back() == '/') e.Name.pop_back();
    e.UnsupportedMethod = method == TMethod::Unsupported;
    if (e.Kind == TEntryKind::Link)
      e.Refusal = "it is a symbolic link, which is never made";
    else if (e.UnsupportedMethod)
      e.Refusal = "its method, " + h.method + ", is not supported";
    else if (method == TMethod::Stored && e.Size != e.PackedSize)
      e.Refusal = "stored with " + std::to_string(e.PackedSize) + " bytes but claims " + std::to_string(e.Size);
    else if (method != TMethod::Stored && method != TMethod::Folder && (e.Size > INT32_MAX || e.PackedSize > INT32_MAX))
      e.Refusal = "its sizes are larger than 2 GiB, which " + h.method + " is not expanded for";
    entries_.push_back(std::move(e));
    dataOffsets_.push_back(h.dataOffset);
    hasCrc_.push_back(h.hasCrc);
    position = h.dataOffset + h.packedSize;
  }
}

void TLzhReader::Expand(size_t index, TStream& dest) const {
  if (index >= entries_.size()) throw EEntryRefused("no entry " + std::to_string(index + 1) + " in the archive");
  const TFormatEntry& e = entries_[index];
  const std::string name = "\"" + e.Name + "\": ";
  if (!e.Refusal.empty()) throw EEntryRefused(name + e.Refusal);
  const TMethod method = MethodOf(e.Method);
  if (method == TMethod::Folder) return;
  TSourceRange stored(source_, dataOffsets_[index], e.PackedSize);
  TCheckedOutput out(dest, e.Size, name);
  if (method == TMethod::Stored) {
    std::vector<uint8_t> buffer(kChunkSize);
    for (int32_t n; (n = stored.Read(buffer.data(), kChunkSize)) > 0;) out.WriteBuffer(buffer.data(), n);
  } else {
    TCoderStream::Setup setup;
    setup.sourceSize = static_cast<int32_t>(e.PackedSize);
    setup.direction = TCodecDirection::cdExpand;
    setup.onYield = nullptr;
    TCoderStream io(out, stored, setup);
    const auto size = static_cast<int32_t>(e.Size);
    try {
      switch (method) {
        case TMethod::Method2: ExpandMethod2(io, size); break;
        case TMethod::Method4_8K: ExpandMethod4(io, size, TMethod4Window::w8K); break;
        case TMethod::Method4_32K: ExpandMethod4(io, size, TMethod4Window::w32K); break;
        case TMethod::Method4_64K: ExpandMethod4(io, size, TMethod4Window::w64K); break;
        default: break;
      }
      io.Finish();
    } catch (const ETruncatedData&) {
      throw EEntryDamaged(name + "the stored data ends before the entry's " + std::to_string(e.Size) + " bytes");
    } catch (const ELZHBadDecodeTable&) {
      throw EEntryDamaged(name + "damaged " + e.Method + " stream (a block's code lengths form no code)");
    }
  }
  if (out.Written() != e.Size)
    throw EEntryDamaged(name + "expanded to " + std::to_string(out.Written()) + " bytes instead of " + std::to_string(e.Size));
  if (hasCrc_[index] && out.Crc() != e.Crc) throw EEntryDamaged(name + "CRC-16 mismatch: the data is damaged");
}

void TLzhReader::ReadStored(size_t index, TStream& dest) const {
  if (index >= entries_.size()) throw EEntryRefused("no entry " + std::to_string(index + 1) + " in the archive");
  TSourceRange stored(source_, dataOffsets_[index], entries_[index].PackedSize);
  std::vector<uint8_t> buffer(kChunkSize);
  for (int32_t n; (n = stored.Read(buffer.data(), kChunkSize)) > 0;) dest.WriteBuffer(buffer.data(), n);
}

}  // namespace

int64_t FindLzh(const TByteSource& source) {
  // A header's method identifier "-l?" stands two bytes after its start.
  const int64_t limit = std::min(source.Size(), kSearchLimit);
  std::vector<uint8_t> block(kChunkSize + 8);
  for (int64_t start = 0; start < limit; start += kChunkSize) {
    const int32_t n = source.ReadAt(start, block.data(), static_cast<int32_t>(block.size()));
    for (int32_t i = 0; i + 4 < n && start + i < limit; ++i) {
      if (block[i + 2] != '-' || block[i + 3] != 'l') continue;
      if (LooksLikeHeader(source, start + i)) return start + i;
    }
  }
  return -1;
}

std::unique_ptr<TFormatReader> OpenLzh(const TByteSource& source, const TReadOptions& options) {
  return std::make_unique<TLzhReader>(source, options);
}

}  // namespace formats::lzh
