// UTF-8 sequences: how long the well-formed sequence at a place is and which character it holds.
// Well-formed means the shortest form, no surrogate halves, nothing past U+10FFFF and nothing cut
// short; the name checks, the pattern matcher and the escaping of listed names all read UTF-8 by
// this one rule.
#pragma once

#include <cstddef>
#include <string_view>

namespace rtl {

// The well-formed UTF-8 sequence at a place in a text.
struct TUtf8Sequence {
  size_t Length = 0;       // bytes in it (1 for ASCII); 0 when the bytes there form no well-formed sequence
  char32_t CodePoint = 0;  // the character it holds, when Length is not 0
};

// The well-formed sequence that starts at text[at], which must lie within text.
TUtf8Sequence Utf8SequenceAt(std::string_view text, size_t at);
// True when the whole text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace rtl
