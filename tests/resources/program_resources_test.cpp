// The resources attached to the built programs, read from the .exe files as Windows reads them:
// the manifest's requested execution level (setup and uninstaller elevated, the archiver and the
// console unpacker as the invoker) and DPI awareness (the archiver alone lays itself out per
// monitor; the setup keeps its fixed layout, which the system scales), the icons in their order (Vellamix.exe's icon index 1 is the
// archive-type icon that the registered file types name), and the version information; and the
// subsystem each program is made for (the console unpacker alone is a console program).
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource_ids.h"
#include "win/unique_handle.h"

using namespace win;

namespace {

// What one program must carry.
struct ProgramCase {
  const char* path;              // the built .exe
  const char* executionLevel;    // requestedExecutionLevel of its manifest
  bool perMonitorDpi;            // its manifest declares per-monitor DPI awareness
  std::vector<ULONG_PTR> icons;  // its icon groups, in resource order
  const char* originalName;      // OriginalFilename of its version information
  WORD subsystem;                // IMAGE_SUBSYSTEM_WINDOWS_GUI or IMAGE_SUBSYSTEM_WINDOWS_CUI
};

const ProgramCase kBuiltPrograms[] = {
    {VELLAMIX_SETUP_PATH, "requireAdministrator", false, {IDI_VELLAMIX}, "setup.exe", IMAGE_SUBSYSTEM_WINDOWS_GUI},
    {VELLAMIX_UNSETUP_PATH, "requireAdministrator", false, {IDI_VELLAMIX}, "UnSetUp.exe", IMAGE_SUBSYSTEM_WINDOWS_GUI},
    {VELLAMIX_ARCHIVER_PATH, "asInvoker", true, {IDI_VELLAMIX, IDI_ARCHIVE}, "Vellamix.exe", IMAGE_SUBSYSTEM_WINDOWS_GUI},
    {VELLAMIX_ZODED_PATH, "asInvoker", false, {IDI_VELLAMIX}, "ZoDED.exe", IMAGE_SUBSYSTEM_WINDOWS_CUI},
};

// The subsystem in the program file's optional header, or 0 when the file cannot be read.
WORD Subsystem(const char* path) {
  TFileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  IMAGE_DOS_HEADER dos{};
  IMAGE_NT_HEADERS headers{};
  DWORD read = 0;
  if (!file || !ReadFile(file.Get(), &dos, sizeof dos, &read, nullptr) || read != sizeof dos ||
      SetFilePointer(file.Get(), dos.e_lfanew, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      !ReadFile(file.Get(), &headers, sizeof headers, &read, nullptr) || read != sizeof headers)
    return 0;
  return headers.OptionalHeader.Subsystem;
}

// A program file loaded as resources only (nothing of it runs).
class ResourceModule {
 public:
  explicit ResourceModule(const char* path)
      : module_(LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  HMODULE get() const { return module_.Get(); }

  std::string Bytes(LPCSTR name, LPCSTR type) const {
    HRSRC info = FindResourceA(get(), name, type);
    if (info == nullptr) return {};
    const char* data = static_cast<const char*>(LockResource(LoadResource(get(), info)));
    return std::string(data, SizeofResource(get(), info));
  }

 private:
  TLibraryHandle module_;  // the loaded image, or none
};

std::string VersionString(const char* path, const char* field) {
  DWORD ignored = 0;
  std::string block(GetFileVersionInfoSizeA(path, &ignored), '\0');
  if (block.empty() || !GetFileVersionInfoA(path, 0, static_cast<DWORD>(block.size()), block.data())) return {};
  char* value = nullptr;
  UINT length = 0;
  std::string query = std::string("\\StringFileInfo\\041904E3\\") + field;
  if (!VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0) return {};
  return std::string(value);
}

TEST(ProgramResources, ManifestIconsAndVersionOfEveryBuiltProgram) {
  for (const ProgramCase& program : kBuiltPrograms) {
    SCOPED_TRACE(program.path);
    ResourceModule module(program.path);
    ASSERT_TRUE(module.get()) << "cannot load, error " << GetLastError();

    std::string manifest = module.Bytes(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24) /* RT_MANIFEST */);
    EXPECT_NE(manifest.find(std::string("level=\"") + program.executionLevel + "\""), std::string::npos) << manifest;
    EXPECT_EQ(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>") != std::string::npos, program.perMonitorDpi);
    EXPECT_EQ(manifest.find(">true/pm</dpiAware>") != std::string::npos, program.perMonitorDpi);

    std::vector<ULONG_PTR> icons;
    EnumResourceNamesA(module.get(), MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */,
                       [](HMODULE, LPCSTR, LPSTR name, LONG_PTR found) -> BOOL {
                         reinterpret_cast<std::vector<ULONG_PTR>*>(found)->push_back(reinterpret_cast<ULONG_PTR>(name));
                         return TRUE;
                       },
                       reinterpret_cast<LONG_PTR>(&icons));
    EXPECT_EQ(icons, program.icons);
    // The shell counts the same icons, and the one at the last index is there for the taking.
    EXPECT_EQ(ExtractIconExA(program.path, -1, nullptr, nullptr, 0), program.icons.size());
    HICON last = nullptr;
    EXPECT_EQ(ExtractIconExA(program.path, static_cast<int>(program.icons.size()) - 1, &last, nullptr, 1), 1u);
    TIconHandle lastIcon(last);

    EXPECT_EQ(VersionString(program.path, "OriginalFilename"), program.originalName);
    EXPECT_EQ(VersionString(program.path, "CompanyName"), "Quistarel");
    EXPECT_EQ(Subsystem(program.path), program.subsystem);
  }
}

}  // namespace
