// The boundary between the window's text and the command line's. The window keeps its texts in
// Windows-1251, as its ANSI controls hold them; the command line's library takes and gives UTF-8
// (paths, entry names of other formats, messages). Every path the window hands to the library
// passes CliText, and every name or message coming back passes WindowText.
#pragma once

#include <string>

namespace window {

// A path in the window's text (Windows-1251) in UTF-8, for the command line's library. A path the
// window holds in its short form (a name outside the code page, ansi_path.h) is handed over under
// its real, long name, so that a file dropped or chosen with such a name is packed under it.
std::string CliText(const std::string& windowText);

// The library's text (UTF-8) as the window's, a character outside Windows-1251 as '?'. A text that
// is not UTF-8 is the window's own already (a failure it raised itself) and stays as it is: a
// Cyrillic word in Windows-1251 is never UTF-8, its letters being bytes that UTF-8 only starts
// sequences with.
std::string WindowText(const std::string& cliText);

}  // namespace window
