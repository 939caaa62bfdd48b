// The file-system operations of the archiver: file facts (date, attributes, size), folder walks,
// path pieces, and replacing a file by a finished temporary one. Paths are native narrow text
// (UTF-8 on Linux, the ANSI code page on Windows). Failures raise EInOutError naming the path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#ifdef _WIN32
constexpr char PathSeparator = '\\';
#else
constexpr char PathSeparator = '/';
#endif

// What the archive stores about a file besides its bytes.
struct TFileFacts {
  int64_t Size = 0;           // bytes in the file
  int32_t FileDate = 0;       // last write, MS-DOS date-time in local time
  uint16_t Attributes = 0;    // Windows attribute bits (on Linux: archive, plus read-only when not writable)
};

TFileFacts ReadFileFacts(const std::string& path);
// Sets the file's last-write time and attributes (on Linux: read-only clears the write permissions).
void ApplyFileFacts(const std::string& path, int32_t fileDate, uint16_t attributes);

bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
bool PathExists(const std::string& path);
// True when both paths name the same existing file.
bool SameFile(const std::string& a, const std::string& b);

// Every file below folder, as paths relative to it with native separators, in a stable order.
// Links to folders are not followed.
std::vector<std::string> ListFilesBelow(const std::string& folder);

// Path pieces: the folder part (without its trailing separator, "" for a bare name), the last
// component, and a name without its extension. Trailing separators are ignored.
std::string ParentFolder(const std::string& path);
std::string LastComponent(const std::string& path);
std::string WithoutExtension(const std::string& name);
std::string JoinPath(const std::string& folder, const std::string& name);
std::string StripTrailingSeparators(std::string path);

// A name in the same folder as path that no file has yet, for writing before the final rename.
std::string TemporaryNameBeside(const std::string& path);
// Moves temporary over target (replacing it, read-only or not).
void MoveOverFile(const std::string& temporary, const std::string& target);
// Removes a file or an empty folder, ignoring failures (clean-up after an error).
void RemoveQuietly(const std::string& path);
// Removes a folder with everything below it, ignoring failures.
void RemoveTreeQuietly(const std::string& path);
// Creates a folder that does not exist yet; false when something of that name exists.
bool CreateNewFolder(const std::string& path);
