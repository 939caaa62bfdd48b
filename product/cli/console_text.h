// Text on the console: the archiver's messages and entry names as the user's terminal shows them.
//
// Texts inside the program are "native": UTF-8 on every system (on Windows the file system's and
// the console's UTF-16 is converted at each call). Entry names in the archiver's own format are
// Windows-1251, so they are converted on their way in and out. On a Windows console, text is
// written as UTF-16 so that every character shows whatever the console's code page; redirected
// output gets the UTF-8 bytes.
#pragma once

#include <cstdio>
#include <string>

namespace cli {

// An archive entry name (Windows-1251) as native text, and back.
std::string ArchiveToNative(const std::string& archiveName);
std::string NativeToArchive(const std::string& nativeText);
// True when nativeText survives the trip into Windows-1251 and back unchanged.
bool FitsArchiveNames(const std::string& nativeText);

// Native text as it may be shown on a terminal: every control character (C0, DEL, and the C1
// controls that entry names can carry) is written as a visible escape, "\x1B" or "\u009B", so
// that names and comments from an archive cannot steer the terminal.
std::string Shown(const std::string& nativeText);

// Writes native text to standard output (raising EWriteError when standard output cannot take
// it, a full disk or a closed pipe) or to standard error (where a failure cannot be reported).
void WriteOut(const std::string& text);
void WriteError(const std::string& text);
// Raises EWriteError when what was written to standard output did not all reach it.
void FlushOut();
// Raises EWriteError for a write to standard output that failed, with the system's reason.
[[noreturn]] void RaiseStandardOutputError();

// True when the stream is a terminal (or a Windows console).
bool IsTerminal(std::FILE* stream);
// Standard output carries bytes unchanged (no newline translation on Windows).
void SetBinaryOutput();

}  // namespace cli
