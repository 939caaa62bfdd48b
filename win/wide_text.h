// UTF-8 and UTF-16: the command line's text is UTF-8 on every system, and Windows takes and gives
// UTF-16 through its wide functions, so every call of those converts here, at the call.
#pragma once

#include <string>
#include <string_view>

namespace win {

// UTF-8 text (a path, a message) in UTF-16 for a wide Windows function. Bytes that are not UTF-8
// become U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);
// UTF-16 text from a wide Windows function in UTF-8. A lone surrogate becomes U+FFFD.
std::string WideToUtf8(std::wstring_view wide);

}  // namespace win
