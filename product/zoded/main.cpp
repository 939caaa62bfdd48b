// ZoDED: the free console unpacker of Vellamix archives. It runs the archiver's read verbs (list,
// test, extract, print, and opening an archive into a folder beside it) from the same library as
// the archiver, and refuses the verbs that write archives.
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

std::string Usage() {
  return "ZoDED: the free console unpacker of Vellamix archives\n"
         "\n"
         "  zoded l ARCHIVE [-k KEY]                  list the entries\n"
         "  zoded t ARCHIVE [-k KEY]                  test every entry's checksum\n"
         "  zoded x ARCHIVE [-o DIR] [-k KEY]         extract the entries with their dates and attributes\n"
         "  zoded p ARCHIVE [NAME...] [-k KEY]        write entries (all when none named) to standard output\n"
         "  zoded ARCHIVE                             extract into a new folder beside the archive\n"
         "\n"
         "  -k KEY   the archive key: opens locked entries\n"
         "  -q       no progress line\n"
         "  --help   this text\n"
         "\n"
         "Packing needs the archiver, Vellamix.exe.\n"
         "The exit status is 0 on success and 1 on any failure (2 for a wrong command line).\n";
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

int Run(const TCommandLine& line) {
  switch (line.Verb) {
    case TVerb::Help: WriteOut(Usage()); return 0;
    case TVerb::List: return ListVerb(line);
    case TVerb::Test: return TestVerb(line);
    case TVerb::Extract: return ExtractVerb(line);
    case TVerb::Print: return PrintVerb(line);
    case TVerb::Open: return OpenVerb(line);
    case TVerb::Add:
    case TVerb::PackFolder: break;
  }
  throw EUsageError("ZoDED only unpacks (l, t, x, p); packing needs the archiver, Vellamix.exe");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    const bool loneFile = arguments.size() == 1 && IsRegularFile(arguments[0]);
    return Run(ParseCommandLine(arguments, loneFile));
  } catch (const EUsageError& e) {
    WriteError("zoded: " + OneLine(e.Message()) + "\n");
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    WriteError("zoded: out of memory\n");
  } catch (const std::exception& e) {
    WriteError("zoded: " + OneLine(e.what()) + "\n");
  }
  return kExitFailure;
}
