// OpenArchiveResource: the resource stream of the program's module, or of a library loaded for
// the moment of copying the resource.
#include "archive/win/open_archive_resource.h"

#include <windows.h>

#include "rtl/exception.h"
#include "rtl/win/resource_stream.h"

namespace {

constexpr const char* kArchiveResourceType = "VELLAMIX";

// A library loaded as a data file, released when this goes out of scope (also after a failure).
class TLoadedLibrary {
 public:
  explicit TLoadedLibrary(const std::string& fileName)
      : module_(LoadLibraryExA(fileName.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
    if (module_ == nullptr) throw Exception("Невозможно загрузить библиотеку " + fileName);
  }
  TLoadedLibrary(const TLoadedLibrary&) = delete;
  TLoadedLibrary& operator=(const TLoadedLibrary&) = delete;
  ~TLoadedLibrary() { FreeLibrary(module_); }
  HMODULE Module() const { return module_; }

 private:
  HMODULE module_;  // the loaded library
};

}  // namespace

std::unique_ptr<TStream> OpenArchiveResource(const std::string& resName, const std::string& libraryName) {
  if (libraryName.empty())
    return std::make_unique<TResourceStream>(GetModuleHandleA(nullptr), resName, kArchiveResourceType);
  TLoadedLibrary library(libraryName);
  return std::make_unique<TResourceStream>(library.Module(), resName, kArchiveResourceType,
                                           TResourceStream::TKeep::Copy);
}
