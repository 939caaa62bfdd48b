// See dangling_shortcuts.h. A link is loaded without resolving it (resolving would search the disk
// for a moved target and might rewrite the link), and its stored target is compared with the
// program's path; a file that is no link, or cannot be read, is left alone.
#include "install/dangling_shortcuts.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <optional>
#include <vector>

#include "facts/product_facts.h"
#include "install/install_observer.h"
#include "install/path_routines.h"
#include "install/registered_program.h"
#include "install/shortcuts.h"
#include "rtl/exception.h"
#include "win/com_ptr.h"

namespace install {

using namespace win;
using namespace rtl;

namespace {

// The shell folders the setup may have put its link into, beside the Accessories folder below
// the Programs folder.
constexpr int kLinkFolders[] = {CSIDL_DESKTOPDIRECTORY, CSIDL_STARTMENU, CSIDL_PROGRAMS};

// The path the link file points to, as stored; none when it cannot be loaded as a link.
std::optional<std::string> LinkTarget(const std::string& linkPath) {
  TComPtr<IShellLinkA> link;
  TComPtr<IPersistFile> file;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid())) ||
      FAILED(link->QueryInterface(IID_IPersistFile, file.PutVoid())))
    return std::nullopt;
  wchar_t widePath[MAX_PATH] = {};
  if (MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH) == 0) return std::nullopt;
  if (FAILED(file->Load(widePath, STGM_READ))) return std::nullopt;
  char target[MAX_PATH + 1] = {};
  if (FAILED(link->GetPath(target, sizeof target, nullptr, SLGP_RAWPATH))) return std::nullopt;
  return std::string(target);
}

// The folders to look in; those the shell cannot resolve are left out.
std::vector<std::string> LinkFolders() {
  std::vector<std::string> folders;
  for (int csidl : kLinkFolders) {
    try {
      folders.push_back(GetSpecialFolderPath(nullptr, csidl));
    } catch (const Exception&) {
      continue;
    }
    if (csidl == CSIDL_PROGRAMS) folders.push_back(AddBackslash(folders.back()) + kAccessoriesFolder);
  }
  return folders;
}

}  // namespace

void RemoveShortcutsTo(const std::string& program, InstallObserver& observer) {
  for (const std::string& folder : LinkFolders()) {
    const std::string link = ShortcutFileName(folder, kProductDisplayName, program);
    const std::optional<std::string> target = LinkTarget(link);
    if (target && NamesProgram(*target, program) && DeleteFileA(link.c_str()))
      observer.Changed(TInstallChange::kLinkRemoved, link);
  }
}

}  // namespace install
