// Command-line parsing: the verb first, then operands and options in any order.
#include "product/cli/command_line.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "archive/archive_format.h"
#include "facts/product_facts.h"
#include "formats/name_code_page.h"
#include "product/cli/console_text.h"
#include "product/cli/file_status.h"
#include "product/cli/ordered_jobs.h"
#include "product/cli/standard_archive.h"

namespace cli {

using namespace codecs;
using namespace archive;
using namespace rtl;

namespace {

// A help word anywhere on the line, checked by ParseCommandLine before anything else, makes the
// whole line a request for help.
bool IsHelp(const std::string& a) { return IsOneOf(a, kHelpWords); }

// The comment in the archive's characters, which must fit its field.
void CheckComment(const std::string& comment) {
  // Converting to Windows-1251 and back must give the same text; a character that code page cannot
  // hold would change on the way, and the comment is refused.
  if (!FitsArchiveNames(comment)) throw EUsageError("The comment has characters outside Windows-1251");
  // The length is counted in archive bytes, one per Windows-1251 character, not in UTF-8 bytes, so
  // a Cyrillic comment measures half its native size.
  const size_t length = NativeToArchive(comment).size();
  if (length > kShortTextCapacity)
    throw EUsageError("The comment has " + std::to_string(length) + " characters; an archive comment holds at most " +
                      std::to_string(kShortTextCapacity));
}

int ParseWorkers(const std::string& text) {
  const std::string most = std::to_string(worker_limits::kMostWorkers);
  const EUsageError wrong("The number of workers must be from 1 to " + most + ": \"" + text + "\"");
  // Text with more digits than the largest count is refused before std::stoi, so stoi never meets
  // a number too large for an int; signs, spaces and empty text fail the digit check.
  if (text.empty() || text.size() > most.size() || text.find_first_not_of("0123456789") != std::string::npos)
    throw wrong;
  const int workers = std::stoi(text);
  // Zero passes the digit check and is refused here, so -j cannot ask for the 0 that Workers uses
  // for one per processor.
  if (workers < 1 || workers > worker_limits::kMostWorkers) throw wrong;
  return workers;
}

// A level switch, "-1" (fastest) to "-9" (smallest).
int ParseLevel(const std::string& option) {
  // ParseCommandLine passes only a dash and one digit, so this reads that digit as a number: "-7"
  // gives 7.
  const int level = option[1] - '0';
  if (level < kMethod4FastestLevel || level > kMethod4SmallestLevel)
    throw EUsageError("The level must be from -" + std::to_string(kMethod4FastestLevel) + " (fastest) to -" +
                      std::to_string(kMethod4SmallestLevel) + " (smallest): \"" + option + "\"");
  return level;
}

// --names: a code page the system converts.
int ParseNameCodePage(const std::string& text) {
  // A negative result is how ParseCodePage reports a text it does not know.
  const int codePage = formats::ParseCodePage(text);
  if (codePage < 0) throw EUsageError("Unknown code page for names: \"" + text + "\" (866, 932, 437, 850, 1251, utf-8 ...)");
  return codePage;
}

// --lzh-window: the window of LZH packing in KB, as the bits of its size.
int ParseLzhWindow(const std::string& text) {
  // Only these two texts are taken; "64K" or "064" is refused. The result is the bits of the
  // window size: 32 KB is 2 to the 15th bytes.
  if (text == "32") return kLzhWindowBits32;
  if (text == "64") return kLzhWindowBits64;
  throw EUsageError("The LZH window must be 32 or 64 (KB): \"" + text + "\"");
}

uint8_t ParseMethod(const std::string& text) {
  // Exactly one digit is taken: "4" gives method 4, while "3", "04" or "4 " is refused.
  if (text == "0" || text == "1" || text == "2" || text == "4") return static_cast<uint8_t>(text[0] - '0');
  throw EUsageError("The method must be 0, 1, 2 or 4: \"" + text + "\"");
}

// True for a word that reads as a path rather than a command (a first word that is neither a verb
// nor an existing file is then a missing archive, not an unknown command): it has an extension ("name.vma") or a
// folder separator after its first character ("./name", "dir/name", "C:\\name"); a switch-like
// word ("-v", "/fx") does not.
bool LooksLikeFileName(const std::string& word) {
  // A word starting with a dash is a switch, never a path.
  if (word.empty() || word[0] == '-') return false;
  const size_t dot = word.find_last_of('.');
  // The dot needs text on both sides: ".hidden" and "name." have no extension, "a.vma" has one.
  const bool extension = dot != std::string::npos && dot > 0 && dot + 1 < word.size();
  // The separator search starts at the second character, so "/fx" is no path while "./name" and
  // "C:\name" are.
  return extension || word.find_first_of("/\\:", 1) != std::string::npos;
}

TVerb VerbOf(const std::string& word) {
  if (word == kListVerb) return TVerb::List;
  if (word == kTestVerb) return TVerb::Test;
  if (word == kExtractVerb) return TVerb::Extract;
  if (word == kPrintVerb) return TVerb::Print;
  if (word == kAddVerb) return TVerb::Add;
  if (word == kDeleteVerb) return TVerb::Delete;
  if (word == kUpdateVerb) return TVerb::Update;
  if (IsOneOf(word, kPackFolderWords)) return TVerb::PackFolder;
  // Only a path-like word that is no regular file is reported as a missing archive; an existing
  // file named first with more words after it is still an unknown command, since Open is chosen
  // only for a lone argument.
  if (LooksLikeFileName(word) && !IsRegularFile(word)) throw EInOutError("No such archive \"" + word + "\"");
  throw EUsageError("Unknown command \"" + word + "\" (see vellamix --help)");
}

// The verbs that choose entries by name or pattern.
bool Selects(TVerb verb) {
  // Add and Update take paths rather than patterns, and PackFolder takes a folder, so they are
  // left out.
  return verb == TVerb::List || verb == TVerb::Test || verb == TVerb::Extract || verb == TVerb::Print ||
         verb == TVerb::Delete;
}

// A name or pattern that is empty or separators only would choose every entry: refused, so that
// an empty variable in a script deletes nothing.
void CheckPattern(const std::string& typed) {
  // find_first_not_of gives npos for an empty text as well as for one like "//", so both are
  // refused.
  if (typed.find_first_not_of("/\\") == std::string::npos)
    throw EUsageError("An empty name chooses no entry: \"" + typed + "\" (\"**\" chooses every one)");
}

// The switches of extraction for a file already there.
bool ParseReplacePolicy(const std::string& a, TReplacePolicy& policy, bool& given) {
  // Any other word returns false and leaves policy and given untouched, so the caller goes on
  // matching other options.
  TReplacePolicy chosen;
  if (a == "-y")
    chosen = TReplacePolicy::Replace;
  else if (a == "--skip-existing")
    chosen = TReplacePolicy::Keep;
  else if (a == "--rename")
    chosen = TReplacePolicy::Rename;
  else
    return false;
  // Repeating the same switch, as in "-y -y", is accepted; only two different choices conflict.
  if (given && chosen != policy) throw EUsageError("Options -y, --skip-existing and --rename exclude each other");
  policy = chosen;
  given = true;
  return true;
}

}  // namespace

int32_t ParseKey(const std::string& text) {
  const EUsageError wrong("The key must be a decimal number from -2147483648 to 2147483647 or 0x and up to 8 "
                          "hexadecimal digits: \"" + text + "\"");
  // A hex key needs at least one digit after "0x"; a leading minus belongs only to decimal keys,
  // so "-0x1" fails the digit check.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text[0] == '-' ? text.substr(1) : text;
  const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
  // The eight-digit limit keeps a hex key within 32 bits; the decimal range is checked after
  // conversion.
  if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos || (hex && digits.size() > 8))
    throw wrong;
  // errno is cleared so that an ERANGE from strtoll, for more decimal digits than a long long
  // holds, is not confused with an earlier error.
  errno = 0;
  // Decimal text is parsed from its start, minus sign included; hex text from just after the
  // prefix.
  const long long value = std::strtoll(text.c_str() + (hex ? 2 : 0), nullptr, hex ? 16 : 10);
  if (errno != 0 || (!hex && (value < INT32_MIN || value > INT32_MAX))) throw wrong;
  // Going through uint32_t takes a hex key's bits as they are: "0xFFFFFFFF" is 4294967295 and
  // comes out as -1, the same key as "-1".
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool loneArgumentIsFile) {
  TCommandLine line;
  if (arguments.empty()) throw EUsageError("Nothing to do (see vellamix --help)");
  // Help wins wherever it stands, even after "--" or as an option's value, and the line returned
  // keeps Verb Help.
  for (const std::string& a : arguments)
    if (IsHelp(a)) return line;
  // The caller decides whether the single argument names an existing file; only then is it opened
  // with no verb.
  if (arguments.size() == 1 && loneArgumentIsFile) {
    line.Verb = TVerb::Open;
    line.Archive = arguments[0];
    return line;
  }
  line.Verb = VerbOf(arguments[0]);
  std::vector<std::string> operands;
  bool optionsEnded = false;
  bool outputGiven = false, workersGiven = false, levelGiven = false;
  bool replaceGiven = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // A lone "-" is too short to be an option and so is an operand, the standard stream; after
    // "--" every word is an operand.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (a == "-q") {
      line.Quiet = true;
      continue;
    }
    if (a == "-n") {
      line.Fresh = true;
      continue;
    }
    if (a == "--stop-on-error") {
      line.StopOnError = true;
      continue;
    }
    if (a == "-e") {
      line.WithoutFolders = true;
      continue;
    }
    if (a == "--json") {
      line.Json = true;
      continue;
    }
    if (ParseReplacePolicy(a, line.Replace, replaceGiven)) continue;
    // A dash and one digit is a level switch, so a digit outside the levels is refused by
    // ParseLevel rather than reported as an unknown option.
    if (a.size() == 2 && a[1] >= '0' && a[1] <= '9') {
      line.Level = ParseLevel(a);
      levelGiven = true;
      continue;
    }
    // What is left must be one of the options taking a value; -x collects every value given, the
    // others keep the last one.
    if (a != "-k" && a != "-m" && a != "-c" && a != "-o" && a != "-j" && a != "-x" && a != kNamesOption &&
        a != kLzhWindowOption)
      throw EUsageError("Unknown option \"" + a + "\"");
    if (i + 1 >= arguments.size()) throw EUsageError("Option " + a + " needs a value");
    // The next argument is taken as the value even when it starts with a dash, so "-k -5" gives
    // the key -5.
    const std::string& value = arguments[++i];
    if (a == kNamesOption) {
      line.NameCodePage = ParseNameCodePage(value);
    } else if (a == kLzhWindowOption) {
      line.LzhWindowBits = ParseLzhWindow(value);
    } else if (a == "-k") {
      line.Key = ParseKey(value);
      line.KeyGiven = true;
    } else if (a == "-m") {
      line.Method = ParseMethod(value);
      line.MethodGiven = true;
    } else if (a == "-j") {
      line.Workers = ParseWorkers(value);
      workersGiven = true;
    } else if (a == "-x") {
      CheckPattern(value);
      line.Excluded.push_back(value);
    } else if (a == "-c") {
      CheckComment(value);
      line.Comment = value;
    } else {
      line.OutputFolder = value;
      outputGiven = true;
    }
  }
  const bool packs = line.Verb == TVerb::Add || line.Verb == TVerb::PackFolder || line.Verb == TVerb::Update;
  // Comment counts as given whenever the optional holds a value, even an empty comment; Update
  // takes every packing option except -n.
  if (((line.MethodGiven || levelGiven || line.Comment || line.StopOnError) && !packs) || (line.Fresh && line.Verb == TVerb::Update) ||
      (line.Fresh && !packs))
    throw EUsageError("Options -m, -1 .. -9, -c, -n and --stop-on-error are for packing (a, /fi; u takes all but -n)");
  if (line.LzhWindowBits != 0 && line.Verb != TVerb::Add) throw EUsageError("Option --lzh-window is for packing an LZH archive (a)");
  if (outputGiven && line.Verb != TVerb::Extract) throw EUsageError("Option -o is for extracting (x)");
  if (workersGiven && !packs && line.Verb != TVerb::Extract && line.Verb != TVerb::Test)
    throw EUsageError("Option -j is for packing, extracting and testing (a, u, /fi, x, t)");
  if ((line.WithoutFolders || replaceGiven) && line.Verb != TVerb::Extract)
    throw EUsageError("Options -e, -y, --skip-existing and --rename are for extracting (x)");
  if (line.Json && line.Verb != TVerb::List) throw EUsageError("Option --json is for listing (l)");
  if (!line.Excluded.empty() && !Selects(line.Verb)) throw EUsageError("Option -x is for l, t, x, p and d");
  // A hex key with its top bit set is negative after ParseKey, so "-k 0x80000000" is refused for
  // packing too; zero is allowed and means no key.
  if (packs && line.Key < 0) throw EUsageError("The key for packing must be a positive number (0 for none)");
  // The first operand is always the archive (the folder for PackFolder); the rest become Names.
  if (operands.empty()) throw EUsageError(line.Verb == TVerb::PackFolder ? "Which folder?" : "Which archive?");
  line.Archive = operands[0];
  line.Names.assign(operands.begin() + 1, operands.end());
  if ((line.Verb == TVerb::Add || line.Verb == TVerb::Update) && line.Names.empty())
    throw EUsageError("Nothing to pack: name files or folders");
  // "-" is a standard stream here, which the verb cannot change where it lies.
  if ((line.Verb == TVerb::Delete || line.Verb == TVerb::Update) && IsStandardStream(line.Archive))
    throw EUsageError("d and u change an archive where it lies: name it (\"-\" is standard input for l, t, x, p and "
                      "standard output for a)");
  if (line.Verb == TVerb::Delete && line.Names.empty()) throw EUsageError("Which entries? Name them or give patterns");
  if (line.Verb == TVerb::PackFolder && !line.Names.empty())
    throw EUsageError("Unexpected argument \"" + line.Names[0] + "\"");
  // Patterns are checked only for the verbs that select entries; the paths of a and u are taken as
  // given.
  if (Selects(line.Verb))
    for (const std::string& typed : line.Names) CheckPattern(typed);
  return line;
}

}  // namespace cli
