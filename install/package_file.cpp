// Installing one package file; see package_file.h. The package is loaded from the program's
// resources afresh for every file; nothing is cached between files.
#include "install/package_file.h"

#include <windows.h>

#include <vector>

#include "archive/compress.h"
#include "archive/make_directory_path.h"
#include "archive/win/open_archive_resource.h"
#include "facts/product_facts.h"
#include "install/install_observer.h"
#include "install/path_routines.h"
#include "rtl/exception.h"
#include "rtl/stream.h"
#include "win/unique_handle.h"

namespace install {

using namespace archive;
using namespace win;
using namespace rtl;

namespace {

// Bytes handed to one WriteFile call.
constexpr int32_t kWriteChunk = 1 << 16;
// A drive root with its backslash ("C:\") is the shortest folder, and always there.
constexpr size_t kShortestFolder = 3;

// The entry's date and attributes from a listing of the whole package.
TCompressedFileInfo LookUpEntry(TCompress& archive, TStream& package, const std::string& entryName) {
  TStringList entries;
  package.SetPosition(0);
  archive.ListEntries(package, entries);
  const int index = entries.IndexOf(entryName);
  if (index < 0) throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  return *static_cast<TCompressedFileInfo*>(entries.Objects(index));
}

void WriteWholeStream(HANDLE file, TMemoryStream& data, const std::string& targetPath) {
  const uint8_t* bytes = data.Memory();
  int64_t left = data.Size();
  while (left > 0) {
    const DWORD chunk = static_cast<DWORD>(left < kWriteChunk ? left : kWriteChunk);
    DWORD written = 0;
    if (!WriteFile(file, bytes, chunk, &written, nullptr) || written != chunk)
      throw EWriteError("Ошибка записи в файл '" + targetPath + "'.");
    bytes += chunk;
    left -= chunk;
  }
}

// Sets the last-write time from an MS-DOS date-time taken as local time; the outcome is not
// tested, as a file system without times still holds a good copy.
void SetLastWriteTime(HANDLE file, int32_t fileDate) {
  FILETIME local{};
  FILETIME utc{};
  if (DosDateTimeToFileTime(static_cast<WORD>(static_cast<uint32_t>(fileDate) >> 16),
                            static_cast<WORD>(fileDate & 0xFFFF), &local) &&
      LocalFileTimeToFileTime(&local, &utc))
    SetFileTime(file, nullptr, nullptr, &utc);
}

// The folders of the path (a folder ending in a backslash) that do not exist yet, outermost first.
std::vector<std::string> MissingFolders(std::string folder) {
  std::vector<std::string> missing;
  while (folder.size() > kShortestFolder && GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES) {
    missing.insert(missing.begin(), folder);
    folder = ExtractFilePath(folder.substr(0, folder.size() - 1));
  }
  return missing;
}

// Makes the folder and its missing parents, telling the observer of each one made, also when a
// deeper one then fails.
void MakeFolders(const std::string& folder, InstallObserver& observer) {
  const std::vector<std::string> missing = MissingFolders(AddBackslash(folder));
  auto report = [&] {
    for (const std::string& made : missing)
      if (GetFileAttributesA(made.c_str()) != INVALID_FILE_ATTRIBUTES)
        observer.Changed(TInstallChange::kFolderCreated, made);
  };
  try {
    MakeDirectoryPath(folder);
  } catch (...) {
    report();
    throw;
  }
  report();
}

}  // namespace

std::string InstallPackageFile(TCompress& archive, const std::string& folder, const std::string& fileName,
                               const std::string& entryName, uint16_t addedAttributes, InstallObserver& observer) {
  MakeFolders(folder, observer);
  TMemoryStream package;
  LoadArchiveResource(kPackageResource, package);
  const std::string targetPath = folder + fileName;
  ExtractPackageEntry(archive, package, targetPath, entryName, addedAttributes);
  observer.Changed(TInstallChange::kFileWritten, targetPath);
  return targetPath;
}

void ExtractPackageEntry(TCompress& archive, TStream& package, const std::string& targetPath,
                         const std::string& entryName, uint16_t addedAttributes) {
  TMemoryStream expanded;
  package.SetPosition(0);
  archive.ExpandEntry(package, expanded, entryName);
  const TCompressedFileInfo info = LookUpEntry(archive, package, entryName);

  expanded.SetPosition(0);
  {
    TFileHandle file(CreateFileA(targetPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw EFCreateError("Невозможно создать файл '" + targetPath + "'.");
    WriteWholeStream(file.Get(), expanded, targetPath);
    SetLastWriteTime(file.Get(), info.FileDate);
  }
  SetFileAttributesA(targetPath.c_str(), static_cast<DWORD>(info.FileAttributes | addedAttributes));
}

}  // namespace install
