// Windows-1251 text: the archive's entry names and the setup's texts use this code page. The
// command line converts between it and UTF-8, the encoding of names and messages on Linux.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

std::string Cp1251ToUtf8(std::string_view text);
// Characters that Windows-1251 cannot hold become '?'.
std::string Utf8ToCp1251(std::string_view text);

}  // namespace rtl
