// Reading one LZH member header of level 0, 1, 2 or 3 (lzh_header.h describes the layouts).
#include "formats/lzh/lzh_header.h"

#include <algorithm>
#include <vector>

#include "formats/format_errors.h"
#include "formats/little_endian.h"
#include "formats/lzh/lzh_crc16.h"
#include "formats/source_range.h"
#include "rtl/dos_datetime.h"

using namespace rtl;

namespace formats::lzh {

namespace {

// Offsets into the fixed front shared by every level: ReadHeader reads the first kLevel01FixedSize
// bytes once, takes the method, sizes and level from them, and only then knows which layout the
// rest of the header follows.
constexpr int kMethodOffset = 2;
constexpr int kPackedOffset = 7;
constexpr int kSizeOffset = 11;
constexpr int kTimeOffset = 15;
constexpr int kAttributeOffset = 19;
constexpr int kLevelOffset = 20;
constexpr int kLevel01NameLengthOffset = 21;
constexpr int kLevel01FixedSize = 22;   // up to and with the name length byte
constexpr int kLevel2FixedSize = 26;    // up to and with the first extended header's size
// Level 3 ends its fixed part with a 32-bit size for the first extended header (at 28), where
// level 2 ends with a 16-bit one (at 24).
constexpr int kLevel3FixedSize = 32;
constexpr int kLevel2CrcOffset = 21;
constexpr int kLevel2OsOffset = 23;
constexpr int kLevel3HeaderSizeOffset = 24;
constexpr int kLevel3WordSize = 4;      // the first field of a level-3 header
// Bounds the block a level-3 header's 32-bit size field could ask ReadHeader to allocate before
// any byte of the header is checked.
constexpr int64_t kMaxLevel3Header = 1 << 20;  // a level-3 header larger than this is not believed
// Level-1 extended headers are read one at a time from the source, so this count, with the stored
// size, bounds the walk.
constexpr int kMaxLevel1Extended = 256;         // extended headers of one level-1 header at most
// FILETIME counts 100-ns ticks from 1601; this is the count at 1970-01-01 UTC, so (ticks - epoch)
// / ticks per second gives Unix seconds: epoch + 10000000 becomes 1.
constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;
constexpr int64_t kFileTimeTicksPerSecond = 10000000;
// Level-0 headers hold no OS byte and keep this; levels 1 to 3 overwrite it with their own.
constexpr uint8_t kDefaultOs = 'M';

[[noreturn]] void Damaged(int64_t position, const std::string& why) {
  throw EFormatDamaged("LZH header at offset " + std::to_string(position) + ": " + why);
}

// Reads the fields of one extended header (type and data) into header, and the name and folder
// parts.
void ReadExtended(uint8_t type, const uint8_t* data, size_t n, TLzhHeader& header, std::string& name,
                  std::string& folder, bool& hasName) {
  // Unknown types, and fields shorter than their layout needs, are skipped silently, so an
  // extended header's content alone never fails the read.
  switch (type) {
    case kNameType:
      name.assign(reinterpret_cast<const char*>(data), n);
      hasName = true;
      break;
    case kFolderType:
      folder.assign(reinterpret_cast<const char*>(data), n);
      break;
    case kAttributeType:
      if (n >= 2) header.attributes = Get16(data);
      break;
    case kWindowsTimeType:
      if (n >= 24) {
        // The top bit is cleared so the cast to int64_t cannot go negative before the epoch is
        // subtracted.
        const int64_t ticks = static_cast<int64_t>(Get64(data + 8) & 0x7FFFFFFFFFFFFFFFULL);
        header.modified = (ticks - kFileTimeUnixEpoch) / kFileTimeTicksPerSecond;
      }
      break;
    case kLargeSizeType:
      if (n >= 16) {
        // Both sizes are clamped to INT64_MAX so an unsigned value above it never turns the signed
        // fields negative.
        header.packedSize = static_cast<int64_t>(std::min<uint64_t>(Get64(data), INT64_MAX));
        header.size = static_cast<int64_t>(std::min<uint64_t>(Get64(data + 8), INT64_MAX));
      }
      break;
    case kUnixModeType:
      if (n >= 2) {
        header.unixMode = Get16(data);
        header.hasUnixMode = true;
      }
      break;
    case kUnixTimeType:
      if (n >= 4) header.modified = Get32(data);
      break;
    default:
      break;
  }
}

// Walks the chain of extended headers in bytes[at..end), each announced by a size field of
// sizeBytes before it; returns where the chain ended (after the zero size). Checks the header's
// CRC when checkCrc and it holds one (over the whole header, its CRC field zeroed first).
size_t WalkExtended(std::vector<uint8_t>& bytes, size_t at, size_t firstSize, int sizeBytes, int64_t position,
                    TLzhHeader& header, std::string& name, std::string& folder, bool& hasName, bool checkCrc,
                    size_t headerEnd) {
  // Each extended header is a type byte, its data, then the next header's size field of sizeBytes;
  // a zero size ends the chain. With sizeBytes 2 and size 5: type, two data bytes, two size bytes.
  size_t size = firstSize;
  int64_t crcAt = -1;
  uint16_t crc = 0;
  while (size != 0) {
    // size must cover the type byte and the next size field and stay inside headerEnd, so n never
    // underflows and every read below stays inside bytes.
    if (size < static_cast<size_t>(1 + sizeBytes) || at + size > headerEnd) Damaged(position, "an extended header runs past the header");
    const uint8_t type = bytes[at];
    const size_t n = size - 1 - sizeBytes;
    // A common-type header holds the header's CRC in its first two data bytes; its place is kept
    // so the field can be zeroed before recomputing.
    if (type == kCommonType && n >= 2) {
      crcAt = static_cast<int64_t>(at + 1);
      crc = Get16(&bytes[at + 1]);
    } else {
      ReadExtended(type, &bytes[at + 1], n, header, name, folder, hasName);
    }
    const uint8_t* next = &bytes[at + size - sizeBytes];
    size_t following = sizeBytes == 2 ? Get16(next) : Get32(next);
    at += size;
    size = following;
  }
  // The CRC covers the whole header through headerEnd with its own field zeroed; the stored value
  // was saved in crc before the field is overwritten in bytes.
  if (checkCrc && crcAt >= 0) {
    bytes[static_cast<size_t>(crcAt)] = 0;
    bytes[static_cast<size_t>(crcAt) + 1] = 0;
    if (Crc16(0, bytes.data(), headerEnd) != crc) Damaged(position, "the header's CRC-16 does not match");
  }
  return at;
}

// The folder and name joined, 0xFF and '\' (outside code page 932's second bytes: left to the
// name conversion) made '/'.
std::string JoinName(std::string folder, const std::string& name) {
  // Separators are replaced before the '/' is appended, and the joined text is scanned again so
  // separators within the name part become '/' too: folder "a", separator, "b" with name "c" gives
  // "a/b/c".
  std::replace(folder.begin(), folder.end(), static_cast<char>(kFolderSeparator), '/');
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string joined = folder + name;
  std::replace(joined.begin(), joined.end(), static_cast<char>(kFolderSeparator), '/');
  return joined;
}

// Only the '-', 'l' and closing '-' are checked, so an identifier with unknown middle bytes still
// passes here.
bool IsMethodId(const uint8_t* m) { return m[0] == '-' && m[1] == 'l' && m[4] == '-'; }

}  // namespace

THeaderRead ReadHeader(const TByteSource& source, int64_t position, TLzhHeader& header) {
  // Reset so no field of an earlier member survives into this one.
  header = TLzhHeader{};
  // Reaching the source's end before the zero end byte is damage, not the archive's end.
  if (position >= source.Size()) Damaged(position, "the archive ends without its end byte (cut short?)");
  uint8_t first = 0;
  ReadExactAt(source, position, &first, 1, "an LZH header");
  // A zero first byte is the archive's end mark; no other field is read.
  if (first == 0) return THeaderRead::End;
  if (!InSource(source, position, kLevel01FixedSize)) Damaged(position, "the archive ends inside the header");
  uint8_t fixed[kLevel01FixedSize];
  ReadExactAt(source, position, fixed, kLevel01FixedSize, "an LZH header");
  if (!IsMethodId(fixed + kMethodOffset)) Damaged(position, "no method identifier");
  header.method.assign(reinterpret_cast<const char*>(fixed + kMethodOffset), kMethodIdSize);
  header.packedSize = Get32(fixed + kPackedOffset);
  header.size = Get32(fixed + kSizeOffset);
  header.level = fixed[kLevelOffset];
  header.os = kDefaultOs;
  std::string name, folder;
  bool hasName = false;

  if (header.level == 0 || header.level == 1) {
    // Byte 0 counts the header from byte 2 (byte 1 is the checksum), so a byte of 20 means a
    // header of 22 bytes.
    const size_t total = static_cast<size_t>(fixed[0]) + 2;
    const size_t nameLength = fixed[kLevel01NameLengthOffset];
    // Level 1 needs five more bytes after the name: the CRC, the OS byte at afterName + 2, and the
    // first extended header's size in the last two bytes.
    const size_t needed = kLevel01FixedSize + nameLength + (header.level == 1 ? 5 : 0);
    if (total < needed) Damaged(position, "the header is too short for its name");
    std::vector<uint8_t> bytes(total);
    ReadExactAt(source, position, bytes.data(), static_cast<int32_t>(total), "an LZH header");
    unsigned sum = 0;
    // The checksum is the low byte of the sum of every byte after the first two.
    for (size_t i = 2; i < total; ++i) sum += bytes[i];
    if ((sum & 0xFF) != bytes[1]) Damaged(position, "the header's checksum does not match");
    header.modified = FileDateToUnixTime(static_cast<int32_t>(Get32(&bytes[kTimeOffset])));
    header.attributes = bytes[kAttributeOffset];
    name.assign(reinterpret_cast<const char*>(&bytes[kLevel01FixedSize]), nameLength);
    const size_t afterName = kLevel01FixedSize + nameLength;
    // A level-0 header may end right after its name and then holds no CRC; hasCrc records which.
    header.hasCrc = total >= afterName + 2;
    if (header.hasCrc) header.crc = Get16(&bytes[afterName]);
    int64_t dataOffset = position + static_cast<int64_t>(total);
    if (header.level == 1) {
      header.os = bytes[afterName + 2];
      // The extended headers follow the base header; their sizes count in the stored size.
      int64_t at = dataOffset;
      // Level 1 counts its extended headers in the stored size, so their bytes are subtracted
      // afterwards: packed 1000 with extended headers of 7 and 5 bytes leaves 988 bytes of data,
      // starting 12 bytes after the base header.
      size_t size = Get16(&bytes[total - 2]);
      int64_t extendedBytes = 0;
      int extendedCount = 0;
      while (size != 0) {
        if (size < 3 || !InSource(source, at, static_cast<int64_t>(size))) Damaged(position, "an extended header runs past the archive");
        std::vector<uint8_t> ext(size);
        ReadExactAt(source, at, ext.data(), static_cast<int32_t>(size), "an extended header");
        // size - 3 leaves out the type byte and the next size field; common-type headers are
        // skipped, so level 1's header CRC is never checked.
        if (ext[0] != kCommonType) ReadExtended(ext[0], ext.data() + 1, size - 3, header, name, folder, hasName);
        extendedBytes += static_cast<int64_t>(size);
        // Keeping the running total within packedSize keeps the subtraction below non-negative.
        if (extendedBytes > header.packedSize || ++extendedCount > kMaxLevel1Extended)
          Damaged(position, "the extended headers are larger than the stored size or too many");
        at += static_cast<int64_t>(size);
        size = Get16(&ext[size - 2]);
      }
      header.packedSize -= extendedBytes;
      dataOffset = at;
    }
    header.dataOffset = dataOffset;
  } else if (header.level == 2 || header.level == 3) {
    const bool three = header.level == 3;
    const size_t fixedSize = three ? kLevel3FixedSize : kLevel2FixedSize;
    uint8_t base[kLevel3FixedSize];
    ReadExactAt(source, position, base, static_cast<int32_t>(fixedSize), "an LZH header");
    // A level-3 header opens with its word size where level 2 opens with its total size.
    if (three && Get16(base) != kLevel3WordSize) Damaged(position, "a level-3 header with another word size");
    const uint64_t total = three ? Get32(base + kLevel3HeaderSizeOffset) : Get16(base);
    // total must hold at least the fixed part, so the first extended size read below lies inside
    // bytes.
    if (total < fixedSize || (three && total > kMaxLevel3Header)) Damaged(position, "the header size is impossible");
    if (!InSource(source, position, static_cast<int64_t>(total))) Damaged(position, "the archive ends inside the header");
    std::vector<uint8_t> bytes(static_cast<size_t>(total));
    ReadExactAt(source, position, bytes.data(), static_cast<int32_t>(total), "an LZH header");
    // Levels 2 and 3 hold Unix seconds directly, where levels 0 and 1 hold an MS-DOS date-time.
    header.modified = Get32(&bytes[kTimeOffset]);
    header.crc = Get16(&bytes[kLevel2CrcOffset]);
    header.os = bytes[kLevel2OsOffset];
    const size_t firstSize = three ? Get32(&bytes[fixedSize - 4]) : Get16(&bytes[fixedSize - 2]);
    // The returned end of the chain is not used: the data follows the header's declared total
    // size.
    WalkExtended(bytes, fixedSize, firstSize, three ? 4 : 2, position, header, name, folder, hasName, true,
                 static_cast<size_t>(total));
    header.dataOffset = position + static_cast<int64_t>(total);
  } else {
    Damaged(position, "unknown header level " + std::to_string(header.level));
  }
  header.rawName = JoinName(folder, name);
  return THeaderRead::Member;
}

// A cheap test of the identifier and level comes first, then a full read; only a header whose
// stored data lies wholly inside the source counts. Damage becomes false, while any other
// exception passes on to the caller.
bool LooksLikeHeader(const TByteSource& source, int64_t position) {
  uint8_t fixed[kLevel01FixedSize];
  if (!InSource(source, position, kLevel01FixedSize) || source.ReadAt(position, fixed, kLevel01FixedSize) != kLevel01FixedSize)
    return false;
  if (!IsMethodId(fixed + kMethodOffset) || fixed[kLevelOffset] > 3) return false;
  try {
    TLzhHeader header;
    return ReadHeader(source, position, header) == THeaderRead::Member && header.packedSize >= 0 &&
           InSource(source, header.dataOffset, header.packedSize);
  } catch (const EFormatDamaged&) {
    return false;
  }
}

}  // namespace formats::lzh
