// Extraction of a whole archive into a folder.
#pragma once

#include <cstdint>
#include <string>

// Writes every entry of the archive below folder (created when missing), each with its date and
// attributes. Every entry name is checked before anything is written; a name that would reach
// outside the folder refuses the whole archive. Each file is written under a temporary name and
// renamed when complete, so a failure leaves no partial file. Returns the number of files written.
int ExtractArchive(const std::string& archivePath, const std::string& folder, int32_t key, bool quiet);
