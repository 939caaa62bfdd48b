// Packing files into a new archive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One file to pack and the entry name it gets.
struct TPackItem {
  std::string Path;       // the file, native path
  std::string EntryName;  // its entry name, Windows-1251, beginning with a backslash
};

// The files below folder (recursively) as pack items named prefix + their relative path.
std::vector<TPackItem> CollectFolder(const std::string& folder, const std::string& entryPrefix);

// Writes the items into a new archive at archivePath, replacing any file there only once the new
// archive is complete (it is written under a temporary name beside it and renamed). Files whose
// data cannot be made smaller are stored. Returns the number of entries.
int PackFiles(const std::string& archivePath, const std::vector<TPackItem>& items, uint8_t method, int32_t key,
              const std::string& comment, bool quiet);
