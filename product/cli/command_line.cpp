// Command-line parsing: the verb first, then operands and options in any order.
#include "product/cli/command_line.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

bool IsHelp(const std::string& a) { return a == "--help" || a == "-h" || a == "-?" || a == "/?"; }

int32_t ParseKey(const std::string& text) {
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0' || errno != 0 || value < INT32_MIN || value > UINT32_MAX)
    throw EUsageError("The key must be a 32-bit number: \"" + text + "\"");
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

uint8_t ParseMethod(const std::string& text) {
  if (text == "0" || text == "1" || text == "2" || text == "4") return static_cast<uint8_t>(text[0] - '0');
  throw EUsageError("The method must be 0, 1, 2 or 4: \"" + text + "\"");
}

TVerb VerbOf(const std::string& word) {
  if (word == "l") return TVerb::List;
  if (word == "t") return TVerb::Test;
  if (word == "x") return TVerb::Extract;
  if (word == "p") return TVerb::Print;
  if (word == "a") return TVerb::Add;
  if (word == "/fi" || word == "/FI") return TVerb::PackFolder;
  throw EUsageError("Unknown command \"" + word + "\" (see vellamix --help)");
}

}  // namespace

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
  bool methodGiven = false, commentGiven = false, outputGiven = false;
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
    if (a != "-k" && a != "-m" && a != "-c" && a != "-o") throw EUsageError("Unknown option \"" + a + "\"");
    if (i + 1 >= arguments.size()) throw EUsageError("Option " + a + " needs a value");
    const std::string& value = arguments[++i];
    if (a == "-k") {
      line.Key = ParseKey(value);
      line.KeyGiven = true;
    } else if (a == "-m") {
      line.Method = ParseMethod(value);
      methodGiven = true;
    } else if (a == "-c") {
      line.Comment = value;
      commentGiven = true;
    } else {
      line.OutputFolder = value;
      outputGiven = true;
    }
  }
  const bool packs = line.Verb == TVerb::Add || line.Verb == TVerb::PackFolder;
  if ((methodGiven || commentGiven) && !packs) throw EUsageError("Options -m and -c are for packing (a, /fi)");
  if (outputGiven && line.Verb != TVerb::Extract) throw EUsageError("Option -o is for extracting (x)");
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
