// The records of a ZIP archive, as the format's application note lays them out: signatures,
// fixed sizes, field offsets of the fixed parts, flags, extra-field tags and the methods named.
#pragma once

#include <cstdint>
#include <string>

namespace formats::zip {

// --- Signatures ---
constexpr uint32_t kLocalHeaderSignature = 0x04034b50;       // PK 3 4
constexpr uint32_t kCentralHeaderSignature = 0x02014b50;     // PK 1 2
constexpr uint32_t kEndRecordSignature = 0x06054b50;         // PK 5 6
constexpr uint32_t kZip64EndRecordSignature = 0x06064b50;    // PK 6 6
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;      // PK 6 7
constexpr uint32_t kDataDescriptorSignature = 0x08074b50;    // PK 7 8

// --- Fixed sizes ---
constexpr int kLocalHeaderSize = 30;
constexpr int kCentralHeaderSize = 46;
constexpr int kEndRecordSize = 22;
constexpr int kZip64EndRecordSize = 56;   // with its signature and size field
constexpr int kZip64LocatorSize = 20;
constexpr int kMaxCommentSize = 0xFFFF;   // the end record's comment

// --- Markers that send a field to the ZIP64 extra field ---
constexpr uint32_t kZip64Marker32 = 0xFFFFFFFF;
constexpr uint16_t kZip64Marker16 = 0xFFFF;

// --- General-purpose flags ---
constexpr uint16_t kFlagEncrypted = 1 << 0;
constexpr uint16_t kFlagDataDescriptor = 1 << 3;
constexpr uint16_t kFlagStrongEncryption = 1 << 6;
constexpr uint16_t kFlagUtf8 = 1 << 11;
constexpr uint16_t kFlagMaskedHeaders = 1 << 13;

// --- Extra-field tags ---
constexpr uint16_t kExtraZip64 = 0x0001;
constexpr uint16_t kExtraNtfs = 0x000a;
constexpr uint16_t kExtraTimestamp = 0x5455;
constexpr uint16_t kExtraUnicodePath = 0x7075;
constexpr uint16_t kNtfsTimeTag = 0x0001;  // the NTFS field's attribute holding the three times

// --- Methods ---
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflate = 8;

// --- Made by (high byte of "version made by") ---
constexpr uint8_t kHostDos = 0;
constexpr uint8_t kHostUnix = 3;
constexpr uint8_t kHostNtfs = 10;

// --- Versions needed ---
constexpr uint16_t kVersionDefault = 20;   // deflate, folders
constexpr uint16_t kVersionZip64 = 45;
constexpr uint16_t kVersionMadeBy = 63;    // the note's version we write by

// The most a deflate stream can expand one stored byte into (a 258-byte match costs at least
// two bits); a claim above this many bytes per stored byte is not believed.
constexpr int64_t kMaxDeflateRatio = 1032;

// The method's name as the application note gives it.
std::string MethodName(uint16_t method);

}  // namespace formats::zip
