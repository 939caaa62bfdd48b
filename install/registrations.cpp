// Registrations: each routine uses a registry accessor of its own, opens (creating when missing)
// each key of its table in turn and writes that key's values before moving to the next, so a
// failure leaves the earlier keys written and the later ones untouched.
#include "install/registrations.h"

#include <windows.h>

#include <variant>

#include "facts/product_facts.h"
#include "install/install_observer.h"
#include "install/installed_record.h"
#include "install/path_routines.h"
#include "install/setup_choices.h"
#include "rtl/string_list.h"
#include "win/platform_id.h"
#include "win/registry.h"

namespace install {

using namespace win;
using namespace rtl;

namespace {

constexpr char kArchiveDescription[] = "Архив Vellamix";
constexpr char kFolderVerbCaption[] = "&Упаковать...";

constexpr uint32_t kBytesPerKb = 1024;

// One value to write: a registry string or a 32-bit number.
struct TValue {
  const char* name;                          // value name, empty for the default value
  std::variant<std::string, uint32_t> data;  // its data
};

// Writes the values into the registry's current key (the key path names it for the observer), in
// order, telling the observer of each. Without a current key the first write fails with the
// registry's message.
void WriteValues(TRegistry& registry, const std::string& key, std::initializer_list<TValue> values,
                 InstallObserver& observer) {
  for (const TValue& value : values) {
    std::string shown;
    if (const auto* text = std::get_if<std::string>(&value.data)) {
      registry.WriteString(value.name, *text);
      shown = *text;
    } else {
      registry.WriteInteger(value.name, std::get<uint32_t>(value.data));
      shown = std::to_string(std::get<uint32_t>(value.data));
    }
    observer.Changed(TInstallChange::kValueWritten, RegistryValueText(registry.RootKey(), key, value.name, shown));
  }
}

// Opens the key (creating it when missing), writes its values and closes it again.
void WriteKey(TRegistry& registry, const std::string& key, std::initializer_list<TValue> values,
              InstallObserver& observer) {
  if (!registry.OpenKey(key, true)) registry.CloseKey();
  WriteValues(registry, key, values, observer);
  registry.CloseKey();
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void RegisterFileType(TRegistry& registry, const std::string& extension, const std::string& typeName,
                      const std::string& program, InstallObserver& observer) {
  WriteKey(registry, "\\" + extension, {{"", typeName}, {"Content Type", kArchiveContentType}}, observer);
  WriteKey(registry, "\\" + typeName, {{"", kArchiveDescription}}, observer);
  WriteKey(registry, "\\" + typeName + "\\DefaultIcon", {{"", program + ",1"}}, observer);
  WriteKey(registry, "\\" + typeName + "\\shell\\open\\command", {{"", Quoted(program) + " " + Quoted("%1")}},
           observer);
}

// The file's size in bytes; 0 when it is not there.
uint64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string RunningProgramPath() {
  char buffer[MAX_PATH + 1] = {};
  DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH + 1);
  return std::string(buffer, length);
}

}  // namespace

bool RegisterFileTypes(const std::string& programPath, InstallObserver& observer) {
  const std::string program = LowerCase(programPath);
  TRegistry registry;
  registry.SetRootKey(HKEY_CLASSES_ROOT);
  for (const TArchiveFileType& type : kArchiveFileTypes)
    RegisterFileType(registry, type.Extension, type.ClassName, program, observer);
  return true;
}

bool RegisterFolderVerb(const std::string& programPath, InstallObserver& observer) {
  const std::string program = LowerCase(programPath);
  TRegistry registry;
  registry.SetRootKey(HKEY_CLASSES_ROOT);
  WriteKey(registry, kFolderVerbKey, {{"", kFolderVerbCaption}}, observer);
  WriteKey(registry, std::string(kFolderVerbKey) + "\\command", {{"", Quoted(program) + " " + kPackFolderWord + " " + Quoted("%1")}},
           observer);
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

bool RegisterAppPath(const std::string& programPath, InstallObserver& observer) {
  const std::string program = LowerCase(programPath);
  const std::string key = AppPathsKey(PlatformId(), ExtractFileName(programPath));
  if (key.empty()) return false;
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (!registry.OpenKey(key, false)) return false;
  WriteValues(registry, key, {{"", program}, {"Path", ExtractFilePath(program)}}, observer);
  registry.CloseKey();
  return true;
}

void RegisterUninstall(const std::string& uninstallerPath, InstallObserver& observer) {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  // The first two values are the entry itself; the others add what the system's Programs list
  // shows beside the name and what tools that remove programs unattended look for. The maintenance
  // page greys its "Add/Remove" and "Reinstall", so the entry offers neither Change nor Repair.
  WriteKey(registry, kUninstallKey,
           {{kUninstallDisplayName, kProductDisplayName},
            {kUninstallString, Quoted(uninstallerPath)},
            {kUninstallDisplayIcon, uninstallerPath + ",0"},
            {kUninstallPublisher, kPublisher},
            {kUninstallInstallLocation, ExtractFilePath(uninstallerPath)},
            {kUninstallDisplayVersion, kProductVersion},
            {kUninstallQuietString, Quoted(uninstallerPath) + " " + kUninstallerQuietSwitch},
            {kUninstallNoModify, 1u},
            {kUninstallNoRepair, 1u}},
           observer);
}

uint32_t InstalledSizeKb(TRegIniFile& productKey, const std::string& installFolder) {
  uint64_t bytes = FileSize(AddBackslash(installFolder) + kUninstallerFileName);
  for (const char* value : {kRecordArchiver, kRecordHelpFile, kRecordHelpContents, kRecordConsoleUnpacker}) {
    const std::string path = productKey.ReadString(kRecordSection, value, "");
    if (!path.empty()) bytes += FileSize(path);
  }
  return static_cast<uint32_t>((bytes + kBytesPerKb - 1) / kBytesPerKb);
}

void RegisterInstallation(const SetupChoices& choices, TRegIniFile& productKey, InstallObserver& observer) {
  const std::string folder = AddBackslash(choices.InstallPath());
  const std::string program = folder + kArchiverFileName;
  if (choices.ExplorerIntegrationChecked(SetupChoices::kOpenArchives)) RegisterFileTypes(program, observer);
  if (choices.ExplorerIntegrationChecked(SetupChoices::kPackFolders)) RegisterFolderVerb(program, observer);
  RegisterAppPath(program, observer);
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  WriteKey(registry, kUninstallKey, {{kUninstallEstimatedSize, InstalledSizeKb(productKey, folder)}}, observer);
  WriteRecordValue(productKey, kRecordRootDirectory, folder, observer);
  WriteRecordValue(productKey, kRecordSetupLocation, LowerCase(RunningProgramPath()), observer);
}

}  // namespace install
