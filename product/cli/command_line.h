// The archiver's command line:
//   vellamix l|t|x|p ARCHIVE [NAME|PATTERN...] [options]   (entry_selection.h; none: every entry)
//   vellamix d ARCHIVE NAME|PATTERN... [options]           delete the entries chosen
//   vellamix a|u ARCHIVE PATH... [options]                 add; update (only what is new or newer)
//   vellamix "ARCHIVE"          open: extract into a new folder beside the archive
//   vellamix /fi "FOLDER"       pack the folder into FOLDER.vma beside it
// Options: -o DIR (extract), -m 0|1|2|4, -1 .. -9 (the level of methods 4 and 2), -c COMMENT (pack,
// update), -n (pack), -k KEY (every verb), -j N (pack, update, extract, test), -x PATTERN (exclude:
// l, t, x, p, d; repeatable), -e (extract without folders), -y | --skip-existing | --rename (what x
// does with a file already there; by default it asks on a terminal and keeps the file elsewhere),
// --json (l), -q, --help; for ZIP and LZH archives also --names CP (the code page of old entry
// names) and --lzh-window 32|64 (pack an LZH with -lh6-/-lh7-).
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
#include "formats/name_code_page.h"
#include "rtl/exception.h"

namespace cli {

// The options of the other formats, and the windows --lzh-window offers (bits of their size).
constexpr char kNamesOption[] = "--names";
constexpr char kLzhWindowOption[] = "--lzh-window";
constexpr int kLzhWindowBits32 = 15;
constexpr int kLzhWindowBits64 = 16;

enum class TVerb { Help, List, Test, Extract, Print, Add, Open, PackFolder, Delete, Update };

// What extraction does with a file already there.
enum class TReplacePolicy {
  Ask,       // ask on a terminal; without one keep it, named on a line, and fail
  Replace,   // -y: replace it, read-only or not
  Keep,      // --skip-existing: keep it
  Rename,    // --rename: write the entry beside it under a numbered name
};

// A command line that cannot be understood; the message says why.
class EUsageError : public rtl::Exception {
  using rtl::Exception::Exception;
};

struct TCommandLine {
  TVerb Verb = TVerb::Help;
  std::string Archive;              // the archive (Open: the archive; PackFolder: the folder)
  std::vector<std::string> Names;   // entry names and patterns (l, t, x, p, d) or paths (a, u), native text
  std::vector<std::string> Excluded;  // -x: patterns of entries left out, native text
  std::string OutputFolder;         // -o: where Extract writes; empty = the current folder
  int32_t Key = 0;                  // -k: the archive key
  bool KeyGiven = false;            // -k was given
  uint8_t Method = 4;               // -m: method of new entries
  int Level = codecs::kMethod4DefaultLevel;  // -1 .. -9: the level method 4 packs them at
  std::optional<std::string> Comment;  // -c: the archive's new comment, native text; none keeps it
  bool Fresh = false;               // -n: make the archive afresh instead of adding to it
  bool StopOnError = false;         // --stop-on-error: a file that cannot be packed stops the pack
  bool Quiet = false;               // -q: no progress line
  int Workers = 0;                  // -j: entries packed or expanded side by side; 0 = one per processor
  bool MethodGiven = false;         // -m was given
  int NameCodePage = formats::kDefaultNameCodePage;  // --names: the code page of ZIP and LZH names without a UTF-8 mark
  int LzhWindowBits = 0;            // --lzh-window: 15 (32 KB, -lh6-) or 16 (64 KB, -lh7-); 0: -lh5-
  bool WithoutFolders = false;      // -e: extract every file into the output folder itself
  TReplacePolicy Replace = TReplacePolicy::Ask;  // -y, --skip-existing, --rename
  bool Json = false;                // --json: list one JSON object per entry
};

// The key written in text, as -k takes it; raises EUsageError for anything else.
int32_t ParseKey(const std::string& text);

// Parses argv[1..]. loneArgumentIsFile tells whether a single argument names an existing file.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool loneArgumentIsFile);

}  // namespace cli
