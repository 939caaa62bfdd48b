// The text of the standard error box: the error's message, with a full stop appended when its
// last character sorts after "." (so a sentence ending in a letter gets one, while one ending in
// ".", "!" or ")" keeps its own ending). Characters compare as unsigned bytes, so
// a Cyrillic letter in Windows-1251 sorts after ".".
#pragma once

#include <string>

namespace win {

std::string ErrorBoxText(std::string message);

}  // namespace win
