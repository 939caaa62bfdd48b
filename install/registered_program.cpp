// See registered_program.h. The path of a quoted command ends at its closing quote; an unquoted one
// is the program's path when what follows it is the end or a space, so that "...\vellamix.exe.old"
// or "...\vellamix.exe2" never count as the program.
#include "install/registered_program.h"

#include "install/path_routines.h"
#include "win/registry.h"

namespace install {

using namespace win;

bool NamesProgram(const std::string& command, const std::string& program) {
  if (program.empty()) return false;
  if (!command.empty() && command.front() == '"') {
    const size_t closing = command.find('"', 1);
    if (closing == std::string::npos) return false;
    return SamePathName(command.substr(1, closing - 1), program);
  }
  if (command.size() < program.size()) return false;
  if (command.size() > program.size() && command[program.size()] != ' ') return false;
  return SamePathName(command.substr(0, program.size()), program);
}

std::string RegisteredText(HKEY root, const std::string& key, const std::string& name) {
  TRegistry registry(KEY_READ);
  registry.SetRootKey(root);
  if (!registry.OpenKeyReadOnly(key)) return {};
  try {
    return registry.ReadString(name);
  } catch (const ERegistryException&) {
    return {};
  }
}

}  // namespace install
