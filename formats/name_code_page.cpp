// The portable half of the name conversions: the code-page names and the choice between UTF-8
// and the code page.
#include "formats/name_code_page.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "rtl/utf8.h"

namespace formats {

// Lowercases the text, then maps "utf-8", "utf8" and "65001" to kUtf8CodePage; otherwise drops a
// leading "cp" and needs 1 to 5 digits, so "CP850" gives 850 if the platform has it and -1 if not.
int ParseCodePage(const std::string& text) {
  std::string t;
  for (char c : text) t.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (t == "utf-8" || t == "utf8" || t == "65001") return kUtf8CodePage;
  if (t.rfind("cp", 0) == 0) t.erase(0, 2);
  // The five-digit limit keeps std::stoi below int overflow.
  if (t.empty() || t.size() > 5 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  const int codePage = std::stoi(t);
  if (codePage == kUtf8CodePage) return codePage;
  return PlatformHasCodePage(codePage) ? codePage : -1;
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// UTF-8 with every ill-formed byte replaced by U+FFFD.
static std::string RepairUtf8(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size();) {
    // A length of 0 marks an ill-formed byte: only that one byte is replaced and skipped, so the
    // loop always advances.
    const size_t n = rtl::Utf8SequenceAt(bytes, i).Length;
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
  // ASCII bytes read the same in every code page, so they skip any conversion.
  if (IsAscii(bytes)) return std::string(bytes);
  if (codePage == kUtf8CodePage) return RepairUtf8(bytes);
  return PlatformCodePageToUtf8(bytes, codePage);
}

std::string DecodeUnflaggedName(std::string_view bytes, int codePage) {
  // Bytes already well-formed as UTF-8 are taken as UTF-8; only the others go through the code
  // page.
  if (rtl::IsUtf8(bytes)) return std::string(bytes);
  return DecodeName(bytes, codePage);
}

bool EncodeName(std::string_view utf8, int codePage, std::string& out) {
  if (!rtl::IsUtf8(utf8)) return false;
  // ASCII is written unchanged even for a non-UTF-8 code page.
  if (IsAscii(utf8) || codePage == kUtf8CodePage) {
    out.assign(utf8);
    return true;
  }
  return PlatformUtf8ToCodePage(utf8, codePage, out);
}

}  // namespace formats
