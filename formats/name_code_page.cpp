// The portable half of the name conversions: the code-page names, the UTF-8 checks, and the
// choice between UTF-8 and the code page.
#include "formats/name_code_page.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace formats {

int ParseCodePage(const std::string& text) {
  std::string t;
  for (char c : text) t.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (t == "utf-8" || t == "utf8" || t == "65001") return kUtf8CodePage;
  if (t.rfind("cp", 0) == 0) t.erase(0, 2);
  if (t.empty() || t.size() > 5 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  const int codePage = std::stoi(t);
  if (codePage == kUtf8CodePage) return codePage;
  return PlatformHasCodePage(codePage) ? codePage : -1;
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the well-formed UTF-8 sequence at bytes[i], or 0.
static size_t Utf8SequenceLength(std::string_view bytes, size_t i) {
  const auto at = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
  const uint8_t b = at(i);
  if (b < 0x80) return 1;
  size_t n;
  uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + n > bytes.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

bool IsUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = Utf8SequenceLength(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// UTF-8 with every ill-formed byte replaced by U+FFFD.
static std::string RepairUtf8(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = Utf8SequenceLength(bytes, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string DecodeName(std::string_view bytes, int codePage) {
  if (IsAscii(bytes)) return std::string(bytes);
  if (codePage == kUtf8CodePage) return RepairUtf8(bytes);
  return PlatformCodePageToUtf8(bytes, codePage);
}

std::string DecodeUnflaggedName(std::string_view bytes, int codePage) {
  if (IsUtf8(bytes)) return std::string(bytes);
  return DecodeName(bytes, codePage);
}

bool EncodeName(std::string_view utf8, int codePage, std::string& out) {
  if (!IsUtf8(utf8)) return false;
  if (IsAscii(utf8) || codePage == kUtf8CodePage) {
    out.assign(utf8);
    return true;
  }
  return PlatformUtf8ToCodePage(utf8, codePage, out);
}

}  // namespace formats
