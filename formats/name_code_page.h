// Entry names in old archives: bytes in the code page of the machine that made them, or UTF-8.
// The code-page conversions themselves are the platform's (iconv on POSIX,
// MultiByteToWideChar/WideCharToMultiByte on Windows), in name_code_page_posix.cpp and
// name_code_page_windows.cpp.
#pragma once

#include <string>
#include <string_view>

namespace formats {

constexpr int kUtf8CodePage = 65001;  // UTF-8, as Windows numbers it
constexpr int kDefaultNameCodePage = 866;

// The code page a user names: "866", "cp866", "utf-8", "utf8" or "65001"; -1 for anything else or
// a code page the platform cannot convert.
int ParseCodePage(const std::string& text);

// True when every byte is below 0x80.
bool IsAscii(std::string_view bytes);

// The name in UTF-8 by the rule for names that carry no flag: ASCII and valid UTF-8 with
// non-ASCII bytes stay as they are; anything else is read in codePage. A byte the code page has
// no character for becomes U+FFFD.
std::string DecodeUnflaggedName(std::string_view bytes, int codePage);
// bytes read in codePage, whatever they look like (65001: taken as UTF-8, bad bytes U+FFFD).
std::string DecodeName(std::string_view bytes, int codePage);
// utf8 written in codePage into out; false when a character has no place in it.
bool EncodeName(std::string_view utf8, int codePage, std::string& out);

// --- The platform half ---
// True when the platform converts codePage (not UTF-8, which is handled without it).
bool PlatformHasCodePage(int codePage);
// bytes in codePage to UTF-8, U+FFFD for bytes without a character.
std::string PlatformCodePageToUtf8(std::string_view bytes, int codePage);
// UTF-8 to codePage; false when a character has no place in it.
bool PlatformUtf8ToCodePage(std::string_view utf8, int codePage, std::string& out);

}  // namespace formats
