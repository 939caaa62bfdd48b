// Command-line parsing: the verb first, then operands and options in any order.
#include "product/cli/command_line.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "archive/archive_format.h"
#include "facts/product_facts.h"
#include "product/cli/console_text.h"
#include "product/cli/ordered_jobs.h"

namespace {

bool IsHelp(const std::string& a) { return IsOneOf(a, kHelpWords); }

// The comment in the archive's characters, which must fit its field.
void CheckComment(const std::string& comment) {
  if (!FitsArchiveNames(comment)) throw EUsageError("The comment has characters outside Windows-1251");
  const size_t length = NativeToArchive(comment).size();
  if (length > ShortTextCapacity)
    throw EUsageError("The comment has " + std::to_string(length) + " characters; an archive comment holds at most " +
                      std::to_string(ShortTextCapacity));
}

int ParseWorkers(const std::string& text) {
  const std::string most = std::to_string(worker_limits::MostWorkers);
  const EUsageError wrong("The number of workers must be from 1 to " + most + ": \"" + text + "\"");
  if (text.empty() || text.size() > most.size() || text.find_first_not_of("0123456789") != std::string::npos)
    throw wrong;
  const int workers = std::stoi(text);
  if (workers < 1 || workers > worker_limits::MostWorkers) throw wrong;
  return workers;
}

// A level switch, "-1" (fastest) to "-9" (smallest).
int ParseLevel(const std::string& option) {
  const int level = option[1] - '0';
  if (level < Method4FastestLevel || level > Method4SmallestLevel)
    throw EUsageError("The level must be from -" + std::to_string(Method4FastestLevel) + " (fastest) to -" +
                      std::to_string(Method4SmallestLevel) + " (smallest): \"" + option + "\"");
  return level;
}

uint8_t ParseMethod(const std::string& text) {
  if (text == "0" || text == "1" || text == "2" || text == "4") return static_cast<uint8_t>(text[0] - '0');
  throw EUsageError("The method must be 0, 1, 2 or 4: \"" + text + "\"");
}

TVerb VerbOf(const std::string& word) {
  if (word == kListVerb) return TVerb::List;
  if (word == kTestVerb) return TVerb::Test;
  if (word == kExtractVerb) return TVerb::Extract;
  if (word == kPrintVerb) return TVerb::Print;
  if (word == kAddVerb) return TVerb::Add;
  if (IsOneOf(word, kPackFolderWords)) return TVerb::PackFolder;
  throw EUsageError("Unknown command \"" + word + "\" (see vellamix --help)");
}

}  // namespace

int32_t ParseKey(const std::string& text) {
  const EUsageError wrong("The key must be a decimal number from -2147483648 to 2147483647 or 0x and up to 8 "
                          "hexadecimal digits: \"" + text + "\"");
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text[0] == '-' ? text.substr(1) : text;
  const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
  if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos || (hex && digits.size() > 8))
    throw wrong;
  errno = 0;
  const long long value = std::strtoll(text.c_str() + (hex ? 2 : 0), nullptr, hex ? 16 : 10);
  if (errno != 0 || (!hex && (value < INT32_MIN || value > INT32_MAX))) throw wrong;
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool loneArgumentIsFile) {
  TCommandLine line;
  if (arguments.empty()) throw EUsageError("Nothing to do (see vellamix --help)");
  for (const std::string& a : arguments)
    if (IsHelp(a)) return line;
  if (arguments.size() == 1 && loneArgumentIsFile) {
    line.Verb = TVerb::Open;
    line.Archive = arguments[0];
    return line;
  }
  line.Verb = VerbOf(arguments[0]);
  std::vector<std::string> operands;
  bool optionsEnded = false;
  bool methodGiven = false, outputGiven = false, workersGiven = false, levelGiven = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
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
    if (a.size() == 2 && a[1] >= '0' && a[1] <= '9') {
      line.Level = ParseLevel(a);
      levelGiven = true;
      continue;
    }
    if (a != "-k" && a != "-m" && a != "-c" && a != "-o" && a != "-j") throw EUsageError("Unknown option \"" + a + "\"");
    if (i + 1 >= arguments.size()) throw EUsageError("Option " + a + " needs a value");
    const std::string& value = arguments[++i];
    if (a == "-k") {
      line.Key = ParseKey(value);
      line.KeyGiven = true;
    } else if (a == "-m") {
      line.Method = ParseMethod(value);
      methodGiven = true;
    } else if (a == "-j") {
      line.Workers = ParseWorkers(value);
      workersGiven = true;
    } else if (a == "-c") {
      CheckComment(value);
      line.Comment = value;
    } else {
      line.OutputFolder = value;
      outputGiven = true;
    }
  }
  const bool packs = line.Verb == TVerb::Add || line.Verb == TVerb::PackFolder;
  if ((methodGiven || levelGiven || line.Comment || line.Fresh || line.StopOnError) && !packs)
    throw EUsageError("Options -m, -1 .. -9, -c, -n and --stop-on-error are for packing (a, /fi)");
  if (outputGiven && line.Verb != TVerb::Extract) throw EUsageError("Option -o is for extracting (x)");
  if (workersGiven && !packs && line.Verb != TVerb::Extract && line.Verb != TVerb::Test)
    throw EUsageError("Option -j is for packing, extracting and testing (a, /fi, x, t)");
  if (packs && line.Key < 0) throw EUsageError("The key for packing must be a positive number (0 for none)");
  if (operands.empty()) throw EUsageError(line.Verb == TVerb::PackFolder ? "Which folder?" : "Which archive?");
  line.Archive = operands[0];
  line.Names.assign(operands.begin() + 1, operands.end());
  if (line.Verb == TVerb::Add && line.Names.empty()) throw EUsageError("Nothing to pack: name files or folders");
  if ((line.Verb == TVerb::List || line.Verb == TVerb::Test || line.Verb == TVerb::Extract ||
       line.Verb == TVerb::PackFolder) &&
      !line.Names.empty())
    throw EUsageError("Unexpected argument \"" + line.Names[0] + "\"");
  return line;
}
