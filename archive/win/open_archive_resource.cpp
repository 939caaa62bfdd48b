// OpenArchiveResource: the resource stream of the program's module, or of a library loaded for
// the moment of copying the resource.
#include "archive/win/open_archive_resource.h"

#include <windows.h>

#include "rtl/exception.h"
#include "win/resource_stream.h"
#include "win/unique_handle.h"

namespace archive {

using namespace win;
using namespace rtl;

namespace {

constexpr const char* kArchiveResourceType = "VELLAMIX";

}  // namespace

std::unique_ptr<TStream> OpenArchiveResource(const std::string& resName, const std::string& libraryName) {
  if (libraryName.empty())
    return std::make_unique<TResourceStream>(GetModuleHandleA(nullptr), resName, kArchiveResourceType);
  // Loaded as a data file, and released when this returns (also after a failure).
  TLibraryHandle library(LoadLibraryExA(libraryName.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!library) throw Exception("Невозможно загрузить библиотеку " + libraryName);
  return std::make_unique<TResourceStream>(library.Get(), resName, kArchiveResourceType,
                                           TResourceStream::TKeep::Copy);
}

void LoadArchiveResource(const std::string& resName, TMemoryStream& target) {
  std::unique_ptr<TStream> resource = OpenArchiveResource(resName, "");
  target.LoadFromStream(*resource);
}

}  // namespace archive
