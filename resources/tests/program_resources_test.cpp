// The resources attached to the built programs, read from the .exe files as Windows reads them:
// the manifest's requested execution level (setup and uninstaller elevated, the archiver and the
// console unpacker as the invoker), the icons in their order (Vellamix.exe's icon index 1 is the
// archive-type icon that the registered file types name), and the version information.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource_ids.h"

namespace {

// What one program must carry.
struct ProgramCase {
  const char* path;              // the built .exe
  const char* executionLevel;    // requestedExecutionLevel of its manifest
  std::vector<ULONG_PTR> icons;  // its icon groups, in resource order
  const char* originalName;      // OriginalFilename of its version information
};

std::vector<ProgramCase> BuiltPrograms() {
  std::vector<ProgramCase> programs;
#ifdef VELLAMIX_SETUP_PATH
  programs.push_back({VELLAMIX_SETUP_PATH, "requireAdministrator", {IDI_VELLAMIX}, "setup.exe"});
#endif
#ifdef VELLAMIX_UNSETUP_PATH
  programs.push_back({VELLAMIX_UNSETUP_PATH, "requireAdministrator", {IDI_VELLAMIX}, "UnSetUp.exe"});
#endif
#ifdef VELLAMIX_ARCHIVER_PATH
  programs.push_back({VELLAMIX_ARCHIVER_PATH, "asInvoker", {IDI_VELLAMIX, IDI_ARCHIVE}, "Vellamix.exe"});
#endif
#ifdef VELLAMIX_ZODED_PATH
  programs.push_back({VELLAMIX_ZODED_PATH, "asInvoker", {IDI_VELLAMIX}, "ZoDED.exe"});
#endif
  return programs;
}

// A program file loaded as resources only (nothing of it runs).
class ResourceModule {
 public:
  explicit ResourceModule(const char* path)
      : module_(LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ResourceModule() {
    if (module_) FreeLibrary(module_);
  }
  ResourceModule(const ResourceModule&) = delete;
  ResourceModule& operator=(const ResourceModule&) = delete;
  HMODULE get() const { return module_; }

  std::string Bytes(LPCSTR name, LPCSTR type) const {
    HRSRC info = FindResourceA(module_, name, type);
    if (info == nullptr) return {};
    const char* data = static_cast<const char*>(LockResource(LoadResource(module_, info)));
    return std::string(data, SizeofResource(module_, info));
  }

 private:
  HMODULE module_;  // the loaded image, or null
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
  std::vector<ProgramCase> programs = BuiltPrograms();
  if (programs.empty()) GTEST_SKIP() << "no program of the product is built yet";
  for (const ProgramCase& program : programs) {
    SCOPED_TRACE(program.path);
    ResourceModule module(program.path);
    ASSERT_TRUE(module.get()) << "cannot load, error " << GetLastError();

    std::string manifest = module.Bytes(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24) /* RT_MANIFEST */);
    EXPECT_NE(manifest.find(std::string("level=\"") + program.executionLevel + "\""), std::string::npos) << manifest;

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
    if (last) DestroyIcon(last);

    EXPECT_EQ(VersionString(program.path, "OriginalFilename"), program.originalName);
    EXPECT_EQ(VersionString(program.path, "CompanyName"), "Quistarel");
  }
}

}  // namespace
