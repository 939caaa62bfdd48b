// The characters of a name as the pattern matcher compares them: UTF-8 decoded into code points,
// and each letter folded to one case as Windows compares file names (without regard to case, in
// every alphabet it folds: Latin, Greek, Cyrillic and the full-width Latin letters).
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The code points of UTF-8 text. A byte that starts no well-formed sequence stands for itself as
// U+DC00 + byte (a lone surrogate, which no UTF-8 text holds), so that it still matches only itself.
std::u32string CodePoints(std::string_view utf8);

// The small letter of a capital, or the character itself.
char32_t FoldedCharacter(char32_t c);

// The code points of UTF-8 text, each folded.
std::u32string FoldedCodePoints(std::string_view utf8);

}  // namespace cli
