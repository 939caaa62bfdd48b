// The container format of Vellamix archives.
//
// An archive is an 800-byte ArchiveHeader followed by its entries, one after another without gaps:
// each entry is an 804-byte EntryRecord, the entry's name (NameLength bytes, no terminator) and its
// stored data (CompressedSize bytes). There is no index and no trailer; a reader walks the entries
// from the front. All integers are little-endian, texts are Windows-1251, and a short text is a
// length byte followed by up to 255 characters in a 256-byte field. Padding and the unused tails of
// short texts carry no meaning and are ignored on reading.
//
// The records below are declared byte for byte as they lie in the file (packed, little-endian
// host), so a record is read or written with one block transfer.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace archive {

static_assert(std::endian::native == std::endian::little, "archive records are little-endian in memory");

constexpr int kArchiveHeaderSize = 800;
constexpr int kEntryRecordSize = 804;
constexpr int kCompressIDLength = 5;
constexpr int kShortTextCapacity = 255;

// The three bytes every archive starts with: "st" and the byte 0x1A.
constexpr uint8_t kArchiveSignatureBytes[3] = {0x73, 0x74, 0x1A};

// Archive type of an archive of any number of named entries; the only type accepted.
constexpr uint8_t caMulti = 1;

// Entry KeyMode values: 0 or negative is open, 2 locked and scrambled, any other positive value
// locked with the data not scrambled.
constexpr int32_t kKeyModeOpen = 0;
constexpr int32_t kKeyModeLocked = 1;
constexpr int32_t kKeyModeScrambled = 2;

// Windows file attribute bits, as an entry's FileAttributes stores them (packers set faArchive).
constexpr uint16_t faReadOnly = 0x01;
constexpr uint16_t faHidden = 0x02;
constexpr uint16_t faSysFile = 0x04;
constexpr uint16_t faDirectory = 0x10;
constexpr uint16_t faArchive = 0x20;

// Method numbers (MethodNumber of an entry) and their identifiers (CompressID of a header).
constexpr uint8_t kMethodStore = 0;    // "$none": the plain bytes, copied
constexpr uint8_t kMethodFast = 1;     // "$fast": run-length coding
constexpr uint8_t kMethodGood = 2;     // "$good": sliding window with adaptive Huffman coding
constexpr uint8_t kMethodCustom = 3;   // "$cust": the application's own form, through its events
constexpr uint8_t kMethodBest = 4;     // "$best": sliding window with static Huffman blocks
constexpr int kMethodCount = 5;
constexpr std::string_view kMethodTable[kMethodCount] = {"$none", "$fast", "$good", "$cust", "$best"};

#pragma pack(push, 1)

// A short text field: a length byte and up to 255 characters. Bytes past the length are undefined.
struct TShortText {
  uint8_t Length;                    // number of characters held, 0..255
  char Chars[kShortTextCapacity];     // the characters; only the first Length count
};

// The archive header, 800 bytes at the start of every archive.
struct ArchiveHeader {
  uint8_t ArchiveSignature[3];       //   0: 73 74 1A
  char CompressID[kCompressIDLength]; //   3: method identifier of the archive, one of MethodTable
  int32_t TotalSize;                 //   8: sum of the ExpandedSize of all entries
  uint8_t ArchiveType;               //  12: caMulti (1); nothing else is accepted
  TShortText Comment;                //  13: the archive comment
  uint8_t Padding1[3];               // 269: undefined
  int32_t Reserved;                  // 272: written 0, never read
  int32_t KeyMode;                   // 276: 2 when written with a positive key, else 0; not read
  TShortText UserName;               // 280: user name stored with the archive
  TShortText OrgName;                // 536: organisation name stored with the archive
  int32_t StampCreated;              // 792: MS-DOS date-time at which the header was built
  int32_t StampWritten;              // 796: the same date-time, second copy
};

// The record in front of every entry, 804 bytes, followed by the name and the stored data.
struct EntryRecord {
  int16_t NameLength;                //   0: bytes of the entry name that follows the record
  TShortText EntryNote;              //   2: a note copied into the entry information, never used
  uint8_t Padding1[2];               // 258: undefined
  int32_t FileDate;                  // 260: MS-DOS date-time of the packed file's last write
  uint16_t FileAttributes;           // 264: Windows file attribute bits (faReadOnly ... faArchive)
  uint8_t Padding2[2];               // 266: undefined
  int32_t ExpandedSize;              // 268: size of the entry's data after expansion
  int32_t CompressedSize;            // 272: number of stored data bytes after the name
  uint8_t MethodNumber;              // 276: how the data is stored, 0..4
  uint8_t Padding3[3];               // 277: undefined
  int32_t EntryCheckSum;             // 280: byte sum of the expanded data (+ key when locked)
  int32_t KeyMode;                   // 284: kKeyModeOpen, kKeyModeLocked or kKeyModeScrambled
  TShortText PackerName;             // 288: name of the user who packed the entry
  TShortText PackerOrganization;     // 544: organisation of the user who packed the entry
  int32_t PackedDate;                // 800: MS-DOS date-time at which the entry was packed
};

#pragma pack(pop)

static_assert(sizeof(TShortText) == 256);
static_assert(sizeof(ArchiveHeader) == kArchiveHeaderSize);
static_assert(offsetof(ArchiveHeader, TotalSize) == 8 && offsetof(ArchiveHeader, ArchiveType) == 12 &&
              offsetof(ArchiveHeader, Comment) == 13 && offsetof(ArchiveHeader, Reserved) == 272 &&
              offsetof(ArchiveHeader, KeyMode) == 276 && offsetof(ArchiveHeader, UserName) == 280 &&
              offsetof(ArchiveHeader, OrgName) == 536 && offsetof(ArchiveHeader, StampCreated) == 792 &&
              offsetof(ArchiveHeader, StampWritten) == 796);
static_assert(sizeof(EntryRecord) == kEntryRecordSize);
static_assert(offsetof(EntryRecord, EntryNote) == 2 && offsetof(EntryRecord, FileDate) == 260 &&
              offsetof(EntryRecord, FileAttributes) == 264 && offsetof(EntryRecord, ExpandedSize) == 268 &&
              offsetof(EntryRecord, CompressedSize) == 272 && offsetof(EntryRecord, MethodNumber) == 276 &&
              offsetof(EntryRecord, EntryCheckSum) == 280 && offsetof(EntryRecord, KeyMode) == 284 &&
              offsetof(EntryRecord, PackerName) == 288 && offsetof(EntryRecord, PackerOrganization) == 544 &&
              offsetof(EntryRecord, PackedDate) == 800);

// The characters of a short text field.
std::string GetShortText(const TShortText& field);
// Stores text (cut to 255 characters) with its length byte; bytes past it are left as they are.
void SetShortText(TShortText& field, std::string_view text);

// True when the header starts with ArchiveSignatureBytes.
bool HasArchiveSignature(const ArchiveHeader& header);
// The header's 5-character method identifier.
std::string GetCompressID(const ArchiveHeader& header);

// The index of compressId in MethodTable (exact, case-sensitive), or -1.
int MethodTableIndex(std::string_view compressId);

// The entry checksum a writer stores: the plain-data sum, plus the key for a locked entry.
int32_t StoredCheckSum(uint32_t plainSum, int32_t keyMode, int32_t key);

}  // namespace archive
