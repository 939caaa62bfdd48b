// See default_install_path.h. The folder is read where every Windows keeps it: the NT family
// has no "ProgramFilesDir" under its "Windows NT" key, and a normal user may only read the
// machine's keys, so the key is opened read-only.
#include "wizard/default_install_path.h"

#include <windows.h>

#include "facts/product_facts.h"
#include "install/path_routines.h"
#include "win/platform_id.h"
#include "win/registry.h"

using namespace install;
using namespace win;

namespace wizard {

namespace {

constexpr char kCurrentVersionKey[] = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr char kProgramFilesValue[] = "ProgramFilesDir";

}  // namespace

std::string GetProgramFilesDir() {
  const DWORD platform = PlatformId();
  if (platform != VER_PLATFORM_WIN32_WINDOWS && platform != VER_PLATFORM_WIN32_NT) return {};
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (!registry.OpenKeyReadOnly(kCurrentVersionKey)) return {};
  return registry.ReadString(kProgramFilesValue);
}

std::string DefaultInstallPath(const std::string& programFilesDir) {
  return AddBackslash(programFilesDir) + kDefaultProductFolder;
}

}  // namespace wizard
