// The archiver's command line:
//   vellamix l|t|x|p|a ARCHIVE [arguments] [options]
//   vellamix "ARCHIVE"          open: extract into a new folder beside the archive
//   vellamix /fi "FOLDER"       pack the folder into FOLDER.vma beside it
// Options: -o DIR (extract), -m 0|1|2|4, -1 .. -9 (method 4's level), -c COMMENT, -n (pack),
// -k KEY (every verb), -j N (pack, extract, test), -q, --help.
// Options may stand anywhere after the verb; "--" ends them.
//
// A key is a decimal number (leading zeros change nothing: 010 is ten) from -2147483648 to
// 2147483647, or "0x" and one to eight hexadecimal digits for the key's 32 bits as they are.
// Packing takes a positive key only (a zero or negative key cannot lock an entry).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codecs/method4/method4_levels.h"
#include "rtl/exception.h"

enum class TVerb { Help, List, Test, Extract, Print, Add, Open, PackFolder };

// A command line that cannot be understood; the message says why.
class EUsageError : public Exception {
  using Exception::Exception;
};

struct TCommandLine {
  TVerb Verb = TVerb::Help;
  std::string Archive;              // the archive (Open: the archive; PackFolder: the folder)
  std::vector<std::string> Names;   // entry names (Print) or paths to pack (Add), native text
  std::string OutputFolder;         // -o: where Extract writes; empty = the current folder
  int32_t Key = 0;                  // -k: the archive key
  bool KeyGiven = false;            // -k was given
  uint8_t Method = 4;               // -m: method of new entries
  int Level = Method4DefaultLevel;  // -1 .. -9: the level method 4 packs them at
  std::optional<std::string> Comment;  // -c: the archive's new comment, native text; none keeps it
  bool Fresh = false;               // -n: make the archive afresh instead of adding to it
  bool StopOnError = false;         // --stop-on-error: a file that cannot be packed stops the pack
  bool Quiet = false;               // -q: no progress line
  int Workers = 0;                  // -j: entries packed or expanded side by side; 0 = one per processor
};

// The key written in text, as -k takes it; raises EUsageError for anything else.
int32_t ParseKey(const std::string& text);

// Parses argv[1..]. loneArgumentIsFile tells whether a single argument names an existing file.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool loneArgumentIsFile);
