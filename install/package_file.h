// Installing one file of the embedded package "PACKAGE": the entry is expanded into memory first,
// so a damaged entry fails before its target is touched; then the entry's date and attributes are
// looked up in a listing of the package, and the target file is created, filled, dated and given
// its attributes. The component steps (component_steps.h) install every product file this way.
#pragma once

#include <cstdint>
#include <string>

namespace archive { class TCompress; }
namespace rtl { class TStream; }

namespace install {

class InstallObserver;

// Makes the target folder, loads the package resource afresh and writes the entry to
// folder + fileName (ExtractPackageEntry). Returns the target path. The observer hears of every
// folder made and of the file once it is written.
std::string InstallPackageFile(archive::TCompress& archive, const std::string& folder, const std::string& fileName,
                               const std::string& entryName, uint16_t addedAttributes, InstallObserver& observer);
// Expands the entry from the package (read from its start) and writes it to targetPath, replacing
// any file of that name, with the entry's date as last-write time and its attributes plus
// addedAttributes. Raises "Невозможно создать файл '%s'." when the file cannot be created, and a
// list-index error (before creating anything) when the package has no such entry.
void ExtractPackageEntry(archive::TCompress& archive, rtl::TStream& package, const std::string& targetPath,
                         const std::string& entryName, uint16_t addedAttributes);

}  // namespace install
