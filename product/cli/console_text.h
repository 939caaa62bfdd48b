// Text on the console: the archiver's messages and entry names as the user's terminal shows them.
//
// Texts inside the program are "native": UTF-8 on Linux, Windows-1251 on Windows (where the
// program is an ANSI program). Entry names in archives are always Windows-1251, so on Linux they
// are converted on their way in and out. On a Windows console, text is written as UTF-16 so that
// Cyrillic shows correctly whatever the console's code page; redirected output gets the bytes.
#pragma once

#include <cstdio>
#include <string>

// An archive entry name (Windows-1251) as native text, and back.
std::string ArchiveToNative(const std::string& archiveName);
std::string NativeToArchive(const std::string& nativeText);
// True when nativeText survives the trip into Windows-1251 and back unchanged.
bool FitsArchiveNames(const std::string& nativeText);

// Writes native text to standard output or standard error.
void WriteOut(const std::string& text);
void WriteError(const std::string& text);

// True when the stream is a terminal (or a Windows console).
bool IsTerminal(std::FILE* stream);
// Standard output carries bytes unchanged (no newline translation on Windows).
void SetBinaryOutput();
