// vellamix: the archiver's command line. Reads the command, runs its verb, and turns any failure
// into one line on standard error and a non-zero exit status.
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "product/cli/command_line.h"
#include "product/cli/console_text.h"
#include "product/cli/file_system.h"
#include "product/cli/verbs.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Messages are one line: line breaks inside a message become spaces.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

int Run(const TCommandLine& line) {
  switch (line.Verb) {
    case TVerb::Help: WriteOut(UsageText()); return 0;
    case TVerb::List: return ListVerb(line);
    case TVerb::Test: return TestVerb(line);
    case TVerb::Extract: return ExtractVerb(line);
    case TVerb::Print: return PrintVerb(line);
    case TVerb::Add: return AddVerb(line);
    case TVerb::Open: return OpenVerb(line);
    case TVerb::PackFolder: return PackFolderVerb(line);
  }
  return kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    const bool loneFile = arguments.size() == 1 && IsRegularFile(arguments[0]);
    return Run(ParseCommandLine(arguments, loneFile));
  } catch (const EUsageError& e) {
    WriteError("vellamix: " + OneLine(e.Message()) + "\n");
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    WriteError("vellamix: out of memory\n");
  } catch (const std::exception& e) {
    WriteError("vellamix: " + OneLine(e.what()) + "\n");
  }
  return kExitFailure;
}
