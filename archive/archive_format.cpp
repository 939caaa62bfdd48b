// Short texts, the signature test, the method table and the stored checksum of the container.
#include "archive/archive_format.h"

#include <algorithm>
#include <cstring>

namespace archive {

// Copies exactly Length bytes, so a field whose length byte is 0 gives the empty string whatever
// its characters hold.
std::string GetShortText(const TShortText& field) { return std::string(field.Chars, field.Length); }

void SetShortText(TShortText& field, std::string_view text) {
  // Longer text is cut, so a 300-character text stores Length 255 and its first 255 characters;
  // bytes past n keep what they held.
  const size_t n = std::min<size_t>(text.size(), kShortTextCapacity);
  field.Length = static_cast<uint8_t>(n);
  if (n > 0) std::memcpy(field.Chars, text.data(), n);
}

bool HasArchiveSignature(const ArchiveHeader& header) {
  return std::memcmp(header.ArchiveSignature, kArchiveSignatureBytes, sizeof kArchiveSignatureBytes) == 0;
}

std::string GetCompressID(const ArchiveHeader& header) { return std::string(header.CompressID, kCompressIDLength); }

int MethodTableIndex(std::string_view compressId) {
  for (int i = 0; i < kMethodCount; ++i)
    if (kMethodTable[i] == compressId) return i;
  return -1;
}

int32_t StoredCheckSum(uint32_t plainSum, int32_t keyMode, int32_t key) {
  // Any positive keyMode adds the key, and the unsigned addition wraps: a plain sum of 0xFFFFFFFF
  // with key 2 stores 1.
  if (keyMode > 0) plainSum += static_cast<uint32_t>(key);
  return static_cast<int32_t>(plainSum);
}

}  // namespace archive
