// One LZH member header, of any of the four levels, read from a byte source with every field and
// size checked against the bytes there; and the fields a level-2 header is written from.
//
// The levels, as the format's documentation lays them out:
// - level 0: size byte, checksum byte (sum of the header bytes after these two), method, stored
//   and original sizes, DOS time, DOS attribute, level, the name (with its length byte), CRC-16;
// - level 1: as level 0 with an empty-able name, then the OS byte and a chain of extended
//   headers, whose sizes the stored size field counts too;
// - level 2: a 16-bit size of the whole header, method, sizes, Unix time, level, CRC-16, OS byte
//   and a chain of extended headers with 16-bit sizes, one of them the header's own CRC-16;
// - level 3: as level 2 with 32-bit sizes of the header and of the extended headers.
// Extended headers: 0x00 the header's CRC, 0x01 the name, 0x02 the folder (0xFF between folder
// names), 0x40 DOS attributes, 0x41 Windows times, 0x42 64-bit sizes, 0x50 Unix mode, 0x54 Unix
// time.
#pragma once

#include <cstdint>
#include <string>

#include "formats/archive_format.h"

namespace formats::lzh {

constexpr int kMethodIdSize = 5;          // "-lh5-"
constexpr uint8_t kUnixTimeType = 0x54;   // the extended header types read and written
constexpr uint8_t kCommonType = 0x00;
constexpr uint8_t kNameType = 0x01;
constexpr uint8_t kFolderType = 0x02;
constexpr uint8_t kAttributeType = 0x40;
constexpr uint8_t kWindowsTimeType = 0x41;
constexpr uint8_t kLargeSizeType = 0x42;
constexpr uint8_t kUnixModeType = 0x50;
constexpr uint8_t kFolderSeparator = 0xFF;  // between the folder names of a folder header

// A member header as read.
struct TLzhHeader {
  std::string method;          // the five method bytes, "-lh5-"
  int64_t packedSize = 0;      // stored data bytes (extended headers of level 1 taken off)
  int64_t size = 0;            // original bytes
  int64_t modified = 0;        // seconds since 1970 UTC
  uint32_t attributes = 0;     // DOS attributes
  int level = 0;               // header level 0..3
  std::string rawName;         // folder and name bytes, 0xFF and '\' turned to '/', as held
  uint16_t crc = 0;            // CRC-16 of the original data
  bool hasCrc = true;          // level 0 headers without the CRC field have none
  uint8_t os = 0;              // the OS byte ('M' when the level has none)
  uint32_t unixMode = 0;       // Unix mode, when hasUnixMode
  bool hasUnixMode = false;
  int64_t dataOffset = 0;      // the first stored byte in the source
};

// What reading at a position found.
enum class THeaderRead {
  Member,  // a header, in header
  End,     // the end of the archive: its zero byte
};

// Reads the header at position; raises EFormatDamaged for one that is cut short or contradicts
// itself, and at the source's end, where the end byte is missing: an archive cut after a whole
// member would otherwise pass for a shorter one. The member's stored data need not lie in the source (the caller checks).
THeaderRead ReadHeader(const TByteSource& source, int64_t position, TLzhHeader& header);

// True when a header that passes every check of its level starts at position.
bool LooksLikeHeader(const TByteSource& source, int64_t position);

}  // namespace formats::lzh
