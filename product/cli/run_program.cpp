// RunProgram: parse, check the verb against the program's, dispatch, report.
#include "product/cli/run_program.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "facts/product_facts.h"
#include "product/cli/console_listener.h"
#include "product/cli/console_text.h"
#include "product/cli/file_status.h"
#include "product/cli/program_arguments.h"
#include "product/cli/standard_archive.h"
#include "product/cli/verbs.h"

namespace cli {

using namespace rtl;

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Writes a message as one line, after the program's name, its control characters shown escaped.
void Report(const TProgram& program, const std::string& message) {
  WriteError(std::string(program.Name) + ": " + Shown(message) + "\n");
}

int RunVerbWith(const TCommandLine& line, TOperationListener& listener) {
  switch (line.Verb) {
    case TVerb::Help: break;
    case TVerb::List: return ListVerb(line, listener);
    case TVerb::Test: return TestVerb(line, listener);
    case TVerb::Extract: return ExtractVerb(line, listener);
    case TVerb::Print: return PrintVerb(line, listener);
    case TVerb::Add: return AddVerb(line, listener);
    case TVerb::Open: return OpenVerb(line, listener);
    case TVerb::PackFolder: return PackFolderVerb(line, listener);
    case TVerb::Delete: return DeleteVerb(line, listener);
    case TVerb::Update: return UpdateVerb(line, listener);
  }
  return kExitFailure;
}

// The archive named "-": standard input for the verbs that read, standard output for a.
void TakeStandardStream(const TCommandLine& line) {
  if (line.Verb == TVerb::Add)
    CheckArchiveToStandardOutput();
  else if (line.Verb == TVerb::List || line.Verb == TVerb::Test || line.Verb == TVerb::Extract || line.Verb == TVerb::Print)
    TakeArchiveFromStandardInput();
}

int RunVerb(const TProgram& program, const TCommandLine& line) {
  if (line.Verb == TVerb::Help) {
    WriteOut(std::string(program.Usage));
    return 0;
  }
  if (std::find(program.Verbs.begin(), program.Verbs.end(), line.Verb) == program.Verbs.end())
    throw EUsageError(std::string(program.Refusal));
  if (IsStandardStream(line.Archive)) TakeStandardStream(line);
  // The verb's listener goes (erasing the progress line) before a failure it raises is reported.
  TConsoleListener listener(program.Name, ShowsProgressLine(line.Quiet), line.Replace);
  if (line.Verb == TVerb::Extract || line.Verb == TVerb::Open) listener.GuardArchive(line.Archive);
  const int status = RunVerbWith(line, listener);
  // A file kept without the user's word was named on its line: the command did not do it all.
  return listener.KeptWithoutWord() > 0 && status == 0 ? kExitFailure : status;
}

}  // namespace

int RunProgram(const TProgram& program, int argc, char** argv) {
  int status = kExitFailure;
  try {
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    if (arguments.size() == 1 && IsOneOf(arguments[0], kVersionWords)) {
      WriteOut(std::string(program.Name) + " " + kProductVersion + "\n");
      FlushOut();
      return 0;
    }
    const bool loneFile = arguments.size() == 1 && IsRegularFile(arguments[0]);
    status = RunVerb(program, ParseCommandLine(arguments, loneFile));
    FlushOut();
  } catch (const EUsageError& e) {
    Report(program, e.Message());
    status = kExitUsage;
  } catch (const Exception& e) {
    Report(program, e.Message());  // the whole text: a name in it may hold a NUL
    status = kExitFailure;
  } catch (const std::bad_alloc&) {
    Report(program, "out of memory");
    status = kExitFailure;
  } catch (const std::exception& e) {
    Report(program, e.what());
    status = kExitFailure;
  }
  return status;
}

}  // namespace cli
