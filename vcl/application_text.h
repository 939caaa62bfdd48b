// The form layer's texts in UTF-16: every std::string and const char* text the layer takes or
// gives (captions, items, columns, panels, message boxes) is in the application's text code page
// (TApplication::TextCodePage), and Windows is called through its wide functions, so the texts are
// converted here, at the layer's edge, and nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

// A text of the application's code page in UTF-16. A byte sequence the code page lacks becomes
// U+FFFD (UTF-8) or the code page's default character.
std::wstring TextToWide(std::string_view text);
// A text from Windows in the application's code page. A character the code page lacks becomes its
// default character ('?'); in UTF-8 every character is kept.
std::string WideToText(std::wstring_view wide);
// True when the text converts to the application's code page and back unchanged.
bool TextHolds(std::wstring_view wide);
// A path from Windows (a dialog) in the application's code page, or "" when the code page cannot
// hold it (a character it lacks would name another file, or none). In UTF-8 every path is held.
std::string TextPath(const std::wstring& path);

}  // namespace vcl
