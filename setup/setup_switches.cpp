// Reading the setup's switches: each word is looked up in the switch table, its value checked and
// turned into the ANSI code page exactly; then the switches are checked against each other. The
// first fault found refuses the whole command line.
#include "setup/setup_switches.h"

#include <windows.h>

#include <cwctype>
#include <set>
#include <string_view>

#include "facts/product_facts.h"
#include "install/path_routines.h"
#include "rtl/string_list.h"
#include "win/command_line.h"

using namespace install;
using namespace win;
using namespace rtl;

namespace setup {

namespace {

enum class TSwitch { kSilent, kVerySilent, kDir, kComponents, kGroup, kDesktop, kNoDesktop, kNoIcons, kLog, kRemove,
                     kUsage };

// One switch of the table.
struct TSwitchSpec {
  const wchar_t* Name;  // as written after the slash, upper case
  TSwitch Id;
  bool TakesValue;      // written as /NAME=value, else /NAME alone
  bool Installs;        // chooses what is installed, so it has no place beside /REMOVE
};

constexpr TSwitchSpec kSwitches[] = {
    {L"SILENT", TSwitch::kSilent, false, false},         {L"VERYSILENT", TSwitch::kVerySilent, false, false},
    {L"DIR", TSwitch::kDir, true, true},                 {L"COMPONENTS", TSwitch::kComponents, true, true},
    {L"GROUP", TSwitch::kGroup, true, true},             {L"DESKTOP", TSwitch::kDesktop, false, true},
    {L"NODESKTOP", TSwitch::kNoDesktop, false, true},    {L"NOICONS", TSwitch::kNoIcons, false, true},
    {L"LOG", TSwitch::kLog, true, false},                {L"REMOVE", TSwitch::kRemove, false, false},
    {L"?", TSwitch::kUsage, false, false},
};

// One component name of /COMPONENTS and the list item it ticks.
struct TComponentName {
  const char* Name;
  bool Explorer;  // an item of the Explorer-integration list, else of the component list
  int Item;
};

constexpr TComponentName kComponentNames[] = {
    {"archiver", false, SetupChoices::kArchiver},
    {"help", false, SetupChoices::kHelp},
    {"unpacker", false, SetupChoices::kConsoleUnpacker},
    {"openarchives", true, SetupChoices::kOpenArchives},
    {"packfolders", true, SetupChoices::kPackFolders},
};

// Characters no install folder may hold: those Windows refuses in a name, and "%", which the
// registered commands would read as the start of an argument.
constexpr char kForbiddenInFolder[] = "\"<>|?*%/:";
// The longest name below the install folder ("Help\Vellamix.hlp"), which the whole path must
// leave room for within MAX_PATH, terminator included.
constexpr size_t kLongestInstalledName =
    std::string_view(kHelpFolder).size() + 1 + std::string_view(kHelpFileName).size();

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// A refusal naming what is wrong.
struct TRefusal {
  std::string Text;
};

[[noreturn]] void Refuse(const std::string& text) { throw TRefusal{text}; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The components of the path after its root ("C:\" or "\\server\share\"); refuses a path that
// has no such root.
std::vector<std::string> FolderComponents(const std::string& path) {
  size_t start = 0;
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && path[2] == '\\') {
    start = 3;
  } else if (path.rfind("\\\\", 0) == 0) {
    start = 2;
  } else {
    Refuse("/DIR takes a full folder path (C:\\... or \\\\server\\share\\...): " + path);
  }
  std::vector<std::string> components;
  for (size_t at = start; at <= path.size();) {
    size_t end = path.find('\\', at);
    if (end == std::string::npos) end = path.size();
    if (end > at || end < path.size()) components.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  if (start == 2 && components.size() < 2) Refuse("/DIR names a server without a share: " + path);
  return components;
}

// Refuses a folder that is not a plain full path of folders, or too long to install into.
void CheckFolder(const std::string& path) {
  for (unsigned char c : path.substr(path.size() >= 2 && path[1] == ':' ? 2 : 0))
    if (c < 0x20 || std::string_view(kForbiddenInFolder).find(static_cast<char>(c)) != std::string_view::npos)
      Refuse("/DIR holds a character a folder path may not hold: " + path);
  for (const std::string& component : FolderComponents(path)) {
    if (component.empty() || component == "." || component == ".." || component.back() == ' ' ||
        component.back() == '.')
      Refuse("/DIR holds an empty, \".\" or \"..\" folder, or one that ends in a space or dot: " + path);
  }
  if (AddBackslash(path).size() + kLongestInstalledName >= MAX_PATH) Refuse("/DIR is too long: " + path);
}

void ReadComponents(const std::string& list, TSetupSwitches& switches) {
  for (bool& item : switches.Components) item = false;
  for (bool& item : switches.ExplorerIntegration) item = false;
  std::string rest = list;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string name = LowerCase(rest.substr(0, comma));
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    if (comma != std::string::npos && rest.empty()) Refuse("/COMPONENTS ends in a comma: " + list);
    const TComponentName* found = nullptr;
    for (const TComponentName& component : kComponentNames)
      if (name == component.Name) found = &component;
    if (found == nullptr)
      Refuse("/COMPONENTS names an unknown component \"" + name +
             "\" (known: archiver, help, unpacker, openarchives, packfolders)");
    (found->Explorer ? switches.ExplorerIntegration : switches.Components)[found->Item] = true;
  }
}

int ReadGroup(const std::string& value) {
  if (value.size() != 1 || value[0] < '0' || value[0] > '3') Refuse("/GROUP takes 0, 1, 2 or 3: " + value);
  return value[0] - '0';
}

// The switch of a word, with its value (when it takes one) in the ANSI code page.
const TSwitchSpec& ReadWord(const std::wstring& word, std::string& value) {
  const std::string shown = ToAnsiShown(word);
  if (word.size() < 2 || word[0] != L'/') Refuse("Not a switch: " + shown);
  const size_t equals = word.find(L'=');
  const std::wstring name = Upper(word.substr(1, equals == std::wstring::npos ? std::wstring::npos : equals - 1));
  for (const TSwitchSpec& spec : kSwitches) {
    if (name != spec.Name) continue;
    const std::string switchName = "/" + ToAnsiShown(spec.Name);
    if (!spec.TakesValue && equals != std::wstring::npos) Refuse(switchName + " takes no value: " + shown);
    if (spec.TakesValue && equals == std::wstring::npos) Refuse(switchName + " needs a value: " + switchName + "=...");
    if (spec.TakesValue) {
      const auto ansi = ToAnsiExactly(word.substr(equals + 1));
      if (!ansi) Refuse(switchName + " holds a character the system's code page cannot hold: " + shown);
      value = *ansi;
    }
    return spec;
  }
  Refuse("Unknown switch: " + shown);
}

void Parse(const std::vector<std::wstring>& arguments, TSetupSwitches& switches) {
  std::set<TSwitch> given;
  std::string firstInstallSwitch;
  for (const std::wstring& word : arguments) {
    std::string value;
    const TSwitchSpec& spec = ReadWord(word, value);
    const std::string switchName = "/" + ToAnsiShown(spec.Name);
    if (!given.insert(spec.Id).second) Refuse(switchName + " is given twice");
    if (spec.Installs && firstInstallSwitch.empty()) firstInstallSwitch = switchName;
    switch (spec.Id) {
      case TSwitch::kSilent: switches.Quietness = TQuietness::kSilent; break;
      case TSwitch::kVerySilent: switches.Quietness = TQuietness::kVerySilent; break;
      case TSwitch::kDir:
        CheckFolder(value);
        switches.InstallPath = value;
        break;
      case TSwitch::kComponents: ReadComponents(value, switches); break;
      case TSwitch::kGroup: switches.ShortcutLocation = ReadGroup(value); break;
      case TSwitch::kDesktop: switches.DesktopShortcut = true; break;
      case TSwitch::kNoDesktop: switches.DesktopShortcut = false; break;
      case TSwitch::kNoIcons:
        switches.ShortcutLocation = SetupChoices::kNoMenuLink;
        switches.DesktopShortcut = false;
        break;
      case TSwitch::kLog:
        if (value.empty()) Refuse("/LOG needs a file name");
        switches.LogPath = value;
        break;
      case TSwitch::kRemove: switches.Action = TSetupAction::kRemove; break;
      case TSwitch::kUsage: switches.Action = TSetupAction::kUsage; break;
    }
  }
  auto has = [&](TSwitch id) { return given.count(id) != 0; };
  if (has(TSwitch::kUsage) && given.size() > 1) Refuse("/? stands alone");
  if (has(TSwitch::kSilent) && has(TSwitch::kVerySilent)) Refuse("/SILENT and /VERYSILENT exclude each other");
  if (has(TSwitch::kDesktop) && has(TSwitch::kNoDesktop)) Refuse("/DESKTOP and /NODESKTOP exclude each other");
  if (has(TSwitch::kNoIcons) && (has(TSwitch::kGroup) || has(TSwitch::kDesktop)))
    Refuse("/NOICONS excludes /GROUP and /DESKTOP");
  if (has(TSwitch::kRemove) && !firstInstallSwitch.empty())
    Refuse("/REMOVE takes no install switch: " + firstInstallSwitch);
  if (!given.empty() && !has(TSwitch::kUsage) && switches.Quietness == TQuietness::kShown)
    Refuse("The switches need /SILENT or /VERYSILENT");
  if (switches.Action == TSetupAction::kWizard && !given.empty()) switches.Action = TSetupAction::kInstall;
}

}  // namespace

TSetupSwitches ParseSetupSwitches(const std::vector<std::wstring>& arguments) {
  TSetupSwitches switches;
  try {
    Parse(arguments, switches);
    return switches;
  } catch (const TRefusal& refusal) {
    // A refused unattended run shows nothing either: its quietness is read from the words alone.
    TSetupSwitches refused;
    refused.Action = TSetupAction::kRefused;
    refused.Refusal = refusal.Text;
    for (const std::wstring& word : arguments) {
      const std::wstring name = Upper(word);
      if (name == L"/VERYSILENT") refused.Quietness = TQuietness::kVerySilent;
      if (name == L"/SILENT" && refused.Quietness == TQuietness::kShown) refused.Quietness = TQuietness::kSilent;
    }
    return refused;
  }
}

const char kSetupUsageText[] =
    "setup.exe [/SILENT | /VERYSILENT] [switches]\r\n"
    "\r\n"
    "Without switches the setup wizard runs. With /SILENT (only the progress window is shown) or "
    "/VERYSILENT (nothing is shown) the setup installs with no questions:\r\n"
    "\r\n"
    "/DIR=\"folder\"\tthe install folder, a full path\r\n"
    "/COMPONENTS=\"list\"\tcomma-separated: archiver, help, unpacker, openarchives, packfolders "
    "(default: all)\r\n"
    "/GROUP=0..3\tthe shortcut: 0 none, 1 Start menu, 2 Programs (default), 3 Programs\\Accessories\r\n"
    "/DESKTOP, /NODESKTOP\ta desktop shortcut or none (default)\r\n"
    "/NOICONS\tno shortcut at all\r\n"
    "/LOG=\"file\"\ta UTF-8 log of every change made\r\n"
    "/REMOVE\tremove the installation instead, with no question\r\n"
    "\r\n"
    "Exit codes: 0 done, 1 bad command line, 2 code page is not 1251, 3 installation or removal "
    "failed, 4 already installed, 5 nothing to remove.";

}  // namespace setup
