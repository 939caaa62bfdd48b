// Paths of any script for a program that opens files through the ANSI functions (its text is the
// system's code page). A path given in UTF-16 (the shell's command line, the wide file dialog) is
// used as it is when the code page holds it; otherwise through its short form, whose names the
// file system keeps in ASCII for every long name (where it keeps short names at all).
#pragma once

#include <string>

namespace win {

// The path in the code page, or (when shortForm) its short form when the code page cannot hold
// it; "" when neither works (a character outside the code page and no short form: a file that
// does not exist yet, or a file system that keeps no short names).
std::string AnsiPath(const std::wstring& path, bool shortForm = true);

// Text of the code page in UTF-16.
std::wstring WidenedAnsi(const std::string& text);

// The path as the file system spells it in full (the long names of a short form), in UTF-16;
// the path itself, widened, when it cannot be found.
std::wstring LongWidePath(const std::string& path);

}  // namespace win
