// Installing one package file; see package_file.h. The package is loaded from the program's
// resources afresh for every file; nothing is cached between files.
#include "install/package_file.h"

#include <windows.h>

#include "archive/compress.h"
#include "archive/make_directory_path.h"
#include "archive/win/open_archive_resource.h"
#include "install/product_names.h"
#include "rtl/exception.h"
#include "rtl/stream.h"
#include "win/unique_handle.h"

namespace {

// Bytes handed to one WriteFile call.
constexpr int32_t kWriteChunk = 1 << 16;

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

}  // namespace

std::string InstallPackageFile(TCompress& archive, const std::string& folder, const std::string& fileName,
                               const std::string& entryName, uint16_t addedAttributes) {
  MakeDirectoryPath(folder);
  TMemoryStream package;
  LoadArchiveResource(kPackageResource, package);
  const std::string targetPath = folder + fileName;
  ExtractPackageEntry(archive, package, targetPath, entryName, addedAttributes);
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
