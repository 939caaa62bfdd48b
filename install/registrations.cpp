// Registrations: each routine uses a registry accessor of its own, opens (creating when missing)
// each key of its table in turn and writes that key's values before moving to the next, so a
// failure leaves the earlier keys written and the later ones untouched.
#include "install/registrations.h"

#include <windows.h>

#include "install/installed_record.h"
#include "install/path_routines.h"
#include "install/product_names.h"
#include "install/setup_choices.h"
#include "rtl/string_list.h"
#include "win/platform_id.h"
#include "win/registry.h"

namespace {

constexpr char kArchiveDescription[] = "Архив Vellamix";
constexpr char kArchiveContentType[] = "application/x-compressed";
constexpr char kFolderVerbKey[] = "\\Directory\\shell\\vellamix";
constexpr char kFolderVerbCaption[] = "&Упаковать...";

// Opens the key (creating it when missing) and writes its values, names and data in pairs. A key
// that cannot be opened makes the first write fail with the registry's message.
void WriteKey(TRegistry& registry, const std::string& key,
              std::initializer_list<std::pair<const char*, std::string>> values) {
  if (!registry.OpenKey(key, true)) registry.CloseKey();
  for (const auto& [name, data] : values) registry.WriteString(name, data);
  registry.CloseKey();
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void RegisterFileType(TRegistry& registry, const std::string& extension, const std::string& typeName,
                      const std::string& program) {
  WriteKey(registry, "\\" + extension, {{"", typeName}, {"Content Type", kArchiveContentType}});
  WriteKey(registry, "\\" + typeName, {{"", kArchiveDescription}});
  WriteKey(registry, "\\" + typeName + "\\DefaultIcon", {{"", program + ",1"}});
  WriteKey(registry, "\\" + typeName + "\\shell\\open\\command", {{"", Quoted(program) + " " + Quoted("%1")}});
}

std::string RunningProgramPath() {
  char buffer[MAX_PATH + 1] = {};
  DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH + 1);
  return std::string(buffer, length);
}

}  // namespace

bool RegisterFileTypes(const std::string& programPath) {
  const std::string program = LowerCase(programPath);
  TRegistry registry;
  registry.SetRootKey(HKEY_CLASSES_ROOT);
  RegisterFileType(registry, ".vma", "Vellamix.VMA", program);
  RegisterFileType(registry, ".vmt", "Vellamix.VMT", program);
  return true;
}

bool RegisterFolderVerb(const std::string& programPath) {
  const std::string program = LowerCase(programPath);
  TRegistry registry;
  registry.SetRootKey(HKEY_CLASSES_ROOT);
  WriteKey(registry, kFolderVerbKey, {{"", kFolderVerbCaption}});
  WriteKey(registry, std::string(kFolderVerbKey) + "\\command",
           {{"", Quoted(program) + " /fi " + Quoted("%1")}});
  return true;
}

std::string AppPathsKey(unsigned long platformId, const std::string& fileName) {
  switch (platformId) {
    case VER_PLATFORM_WIN32_WINDOWS:
      return "\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + fileName;
    case VER_PLATFORM_WIN32_NT:
      return "\\Software\\Microsoft\\Windows NT\\CurrentVersion\\App Paths\\" + fileName;
    default:
      return {};
  }
}

bool RegisterAppPath(const std::string& programPath) {
  const std::string program = LowerCase(programPath);
  const std::string key = AppPathsKey(PlatformId(), ExtractFileName(programPath));
  if (key.empty()) return false;
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (!registry.OpenKey(key, false)) return false;
  registry.WriteString("", program);
  registry.WriteString("Path", ExtractFilePath(program));
  registry.CloseKey();
  return true;
}

void RegisterUninstall(const std::string& uninstallerPath) {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  // The first two values are the entry itself; the others only add what the system's programs
  // list shows beside the name.
  WriteKey(registry, kUninstallKey,
           {{kUninstallDisplayName, kProductDisplayName},
            {kUninstallString, Quoted(uninstallerPath)},
            {kUninstallDisplayIcon, uninstallerPath + ",0"},
            {kUninstallPublisher, kPublisher},
            {kUninstallInstallLocation, ExtractFilePath(uninstallerPath)}});
}

void RegisterInstallation(const SetupChoices& choices, TRegIniFile& productKey) {
  const std::string folder = AddBackslash(choices.InstallPath());
  const std::string program = folder + kArchiverFileName;
  if (choices.ExplorerIntegrationChecked(SetupChoices::kOpenArchives)) RegisterFileTypes(program);
  if (choices.ExplorerIntegrationChecked(SetupChoices::kPackFolders)) RegisterFolderVerb(program);
  RegisterAppPath(program);
  WriteRecordValue(productKey, kRecordRootDirectory, folder);
  WriteRecordValue(productKey, kRecordSetupLocation, LowerCase(RunningProgramPath()));
}
