// See start_command.h.
#include "product/vellamix/window/start_command.h"

#include "product/cli/file_system.h"

namespace {

// The words that make a lone argument a command line of the console: the verbs and the help
// options.
constexpr const char* kConsoleWords[] = {"l", "t", "x", "p", "a", "--help", "-h", "-?", "/?"};

bool IsConsoleWord(const std::string& argument) {
  for (const char* word : kConsoleWords)
    if (argument == word) return true;
  return false;
}

bool IsFolderSwitch(const std::string& argument) { return argument == "/fi" || argument == "/FI"; }

}  // namespace

TStartCommand ReadStartCommand(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {TStartKind::Window, ""};
  if (arguments.size() == 2 && IsFolderSwitch(arguments[0])) return {TStartKind::PackFolder, arguments[1]};
  if (arguments.size() == 1 && !IsFolderSwitch(arguments[0]) &&
      (!IsConsoleWord(arguments[0]) || IsRegularFile(arguments[0])))
    return {TStartKind::OpenArchive, arguments[0]};
  return {TStartKind::Console, ""};
}
