// Standard error of a Windows program, also of a GUI program whose starter gave it one (a script
// that redirects it, or a console): the line goes to a console as UTF-16, anywhere else as UTF-8,
// so that a log collector reads the same bytes the setup's log holds. Without a standard error
// nothing is written.
#pragma once

#include <string>

namespace win {

// Writes the text (in the ANSI code page) and a line break.
void WriteStandardErrorLine(const std::string& text);
// The text (in the ANSI code page) in UTF-8.
std::string AnsiToUtf8(const std::string& text);

}  // namespace win
