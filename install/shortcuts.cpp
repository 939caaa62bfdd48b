// Shortcuts. A link is made in memory through the shell link object, its properties set one by
// one with every result tested, and saved under its file name converted to UTF-16. Special folders
// are resolved through the shell's item-id lists; a folder the shell cannot resolve stops the
// stage with an error instead of producing a link in some other place.
#include "install/shortcuts.h"

#include <shlobj.h>
#include <shobjidl.h>

#include "facts/product_facts.h"
#include "install/install_observer.h"
#include "install/path_routines.h"
#include "install/setup_choices.h"
#include "win/com_ptr.h"
#include "win/ole_error.h"
#include "win/unique_handle.h"

namespace install {

using namespace win;
using namespace rtl;

namespace {

// The length of a link file path in UTF-16 units, terminator included, that the save accepts.
constexpr int kLinkPathUnits = MAX_PATH;
constexpr size_t kFolderPathChars = MAX_PATH + 1;

std::string FolderName(int csidl) {
  switch (csidl) {
    case CSIDL_DESKTOPDIRECTORY: return "Рабочий стол";
    case CSIDL_STARTMENU: return "Главное меню";
    case CSIDL_PROGRAMS: return "Программы";
    default: return std::to_string(csidl);
  }
}

}  // namespace

std::string ShortcutFileName(const std::string& folder, const std::string& description,
                             const std::string& targetPath) {
  return AddBackslash(folder) + (description.empty() ? FileNameWithoutExt(targetPath) : description) + ".lnk";
}

void CreateShortcut(const std::string& targetPath, const std::string& description, const std::string& folder,
                    const std::string& arguments, const std::string& workingFolder, uint16_t hotKey,
                    int showCommand) {
  TComPtr<IShellLinkA> link;
  OleCheck(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid()));
  OleCheck(link->SetPath(targetPath.c_str()));
  OleCheck(link->SetDescription(description.c_str()));
  OleCheck(link->SetArguments(arguments.c_str()));
  OleCheck(link->SetWorkingDirectory(workingFolder.c_str()));
  OleCheck(link->SetHotkey(hotKey));
  OleCheck(link->SetShowCmd(showCommand));
  TComPtr<IPersistFile> file;
  OleCheck(link->QueryInterface(IID_IPersistFile, file.PutVoid()));

  const std::string linkPath = ShortcutFileName(folder, description, targetPath);
  wchar_t widePath[kLinkPathUnits];
  if (MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, kLinkPathUnits) == 0)
    OleCheck(HRESULT_FROM_WIN32(GetLastError()));
  OleCheck(file->Save(widePath, TRUE));
}

std::string GetSpecialFolderPath(HWND owner, int csidl) {
  TItemIdList list;
  char path[kFolderPathChars] = {};
  if (FAILED(SHGetSpecialFolderLocation(owner, csidl, list.Put())) || !list ||
      !SHGetPathFromIDListA(list.Get(), path) || path[0] == '\0')
    throw Exception("Невозможно определить расположение папки «" + FolderName(csidl) + "».");
  return path;
}

bool CreateDesktopShortcut(HWND owner, const std::string& targetPath, const std::string& description) {
  const std::string desktop = GetSpecialFolderPath(owner, CSIDL_DESKTOPDIRECTORY);
  CreateShortcut(targetPath, description, desktop, "", ExtractFilePath(targetPath), 0, kDesktopLinkShowCommand);
  return true;
}

void CreateChosenShortcuts(const SetupChoices& choices, HWND owner, InstallObserver& observer) {
  const std::string folder = AddBackslash(choices.InstallPath());
  const std::string target = folder + kArchiverFileName;
  if (choices.DesktopShortcut()) {
    CreateDesktopShortcut(owner, target, kProductDisplayName);
    observer.Changed(TInstallChange::kLinkWritten,
                     ShortcutFileName(GetSpecialFolderPath(owner, CSIDL_DESKTOPDIRECTORY), kProductDisplayName, target));
  }

  std::string menuFolder;
  switch (choices.ShortcutLocation()) {
    case SetupChoices::kStartMenu:
      menuFolder = GetSpecialFolderPath(owner, CSIDL_STARTMENU);
      break;
    case SetupChoices::kPrograms:
      menuFolder = GetSpecialFolderPath(owner, CSIDL_PROGRAMS);
      break;
    case SetupChoices::kAccessories:
      menuFolder = AddBackslash(GetSpecialFolderPath(owner, CSIDL_PROGRAMS)) + kAccessoriesFolder;
      break;
    default:
      return;
  }
  CreateShortcut(target, kProductDisplayName, menuFolder, "", folder, 0, kMenuLinkShowCommand);
  observer.Changed(TInstallChange::kLinkWritten, ShortcutFileName(menuFolder, kProductDisplayName, target));
}

}  // namespace install
