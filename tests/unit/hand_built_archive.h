// Archives built byte by byte for the archive tests: every field is put at its offset by hand, so
// the tests do not depend on the component's own record declarations.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "rtl/stream.h"

namespace hand_built {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

inline uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

inline void PutText(Bytes& b, size_t at, const std::string& text) {
  b[at] = static_cast<uint8_t>(text.size());
  std::memcpy(b.data() + at + 1, text.data(), text.size());
}

// The fields of an archive header that the tests vary.
struct Header {
  std::string compressId = "$none";  // 5 characters
  int32_t totalSize = 0;             // sum of the entries' expanded sizes
  uint8_t archiveType = 1;           // 1 = caMulti
  std::string comment;               // archive comment
  std::string userName;              // header UserName
  std::string orgName;               // header OrgName
  uint8_t filler = 0xA5;             // value of every byte no field sets
};

// The fields of one entry that the tests vary.
struct Entry {
  std::string name;                  // entry name, Windows-1251
  Bytes data;                        // stored bytes
  int32_t expandedSize = -1;         // -1: the number of stored bytes
  uint8_t method = 0;                // MethodNumber
  int32_t checkSum = 0;              // EntryCheckSum as stored
  int32_t keyMode = 0;               // KeyMode
  int32_t fileDate = 0x5A2B6C3D;     // FileDate
  uint16_t attributes = 0x20;        // FileAttributes
  std::string note;                  // EntryNote
  std::string packerName = "packer";
  std::string packerOrganization = "org";
  int32_t packedDate = 0x5A2C0000;   // PackedDate
  std::optional<int32_t> nameLength;      // stored NameLength; default the name's length
  std::optional<int32_t> compressedSize;  // stored CompressedSize; default the stored bytes
  uint8_t filler = 0x5C;             // value of every byte no field sets
};

inline Bytes HeaderBytes(const Header& h) {
  Bytes b(800, h.filler);
  b[0] = 0x73;
  b[1] = 0x74;
  b[2] = 0x1A;
  std::memcpy(b.data() + 3, h.compressId.data(), 5);
  Put32(b, 8, static_cast<uint32_t>(h.totalSize));
  b[12] = h.archiveType;
  PutText(b, 13, h.comment);
  Put32(b, 272, 0);
  Put32(b, 276, 0);
  PutText(b, 280, h.userName);
  PutText(b, 536, h.orgName);
  Put32(b, 792, 0x5A2B0000);
  Put32(b, 796, 0x5A2B0000);
  return b;
}

inline Bytes EntryBytes(const Entry& e) {
  Bytes b(804, e.filler);
  Put16(b, 0, static_cast<uint16_t>(e.nameLength.value_or(static_cast<int32_t>(e.name.size()))));
  PutText(b, 2, e.note);
  Put32(b, 260, static_cast<uint32_t>(e.fileDate));
  Put16(b, 264, e.attributes);
  Put32(b, 268, static_cast<uint32_t>(e.expandedSize >= 0 ? e.expandedSize : static_cast<int32_t>(e.data.size())));
  Put32(b, 272, static_cast<uint32_t>(e.compressedSize.value_or(static_cast<int32_t>(e.data.size()))));
  b[276] = e.method;
  Put32(b, 280, static_cast<uint32_t>(e.checkSum));
  Put32(b, 284, static_cast<uint32_t>(e.keyMode));
  PutText(b, 288, e.packerName);
  PutText(b, 544, e.packerOrganization);
  Put32(b, 800, static_cast<uint32_t>(e.packedDate));
  b.resize(804 + e.name.size() + e.data.size());
  if (!e.name.empty()) std::memcpy(b.data() + 804, e.name.data(), e.name.size());
  if (!e.data.empty()) std::memcpy(b.data() + 804 + e.name.size(), e.data.data(), e.data.size());
  return b;
}

inline Bytes ArchiveBytes(const Header& h, const std::vector<Entry>& entries) {
  Bytes b = HeaderBytes(h);
  for (const Entry& e : entries) {
    const Bytes eb = EntryBytes(e);
    const size_t at = b.size();
    b.resize(at + eb.size());
    std::memcpy(b.data() + at, eb.data(), eb.size());
  }
  return b;
}

inline uint32_t ByteSum(const Bytes& data) {
  uint32_t sum = 0;
  for (uint8_t v : data) sum += v;
  return sum;
}

inline void Load(rtl::TMemoryStream& stream, const Bytes& bytes) {
  stream.Clear();
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  stream.SetPosition(0);
}

inline Bytes Contents(rtl::TMemoryStream& stream) { return Bytes(stream.Memory(), stream.Memory() + stream.Size()); }

}  // namespace hand_built
