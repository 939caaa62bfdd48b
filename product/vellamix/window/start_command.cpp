// See start_command.h.
#include "product/vellamix/window/start_command.h"

#include "facts/product_facts.h"
#include "product/cli/file_status.h"

using namespace cli;

namespace window {

namespace {

// The words that make a lone argument a command line of the console: the verbs and the help
// options.
bool IsConsoleWord(const std::string& argument) { return IsOneOf(argument, kVerbWords) || IsOneOf(argument, kHelpWords); }

bool IsFolderSwitch(const std::string& argument) { return IsOneOf(argument, kPackFolderWords); }

}  // namespace

TStartCommand ReadStartCommand(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {TStartKind::Window, ""};
  if (arguments.size() == 2 && IsFolderSwitch(arguments[0])) return {TStartKind::PackFolder, arguments[1]};
  if (arguments.size() == 1 && !IsFolderSwitch(arguments[0]) &&
      (!IsConsoleWord(arguments[0]) || IsRegularFile(arguments[0])))
    return {TStartKind::OpenArchive, arguments[0]};
  return {TStartKind::Console, ""};
}

}  // namespace window
