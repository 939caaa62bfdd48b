// The whole-archive benchmark's folder: a few hundred files of mixed sizes and kinds, cut from the
// benchmark corpora, written the same way on every run so that every run packs the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/corpora.h"

namespace archive_folder {
constexpr int kFileCount = 320;              // files in the folder
constexpr int kSubfolderCount = 16;          // spread over this many subfolders
constexpr size_t kSmallestFile = 512;        // file sizes run from this...
constexpr size_t kLargestFile = 1 << 20;     // ...to this, evenly on a logarithmic scale
}  // namespace archive_folder

// Writes the folder below root (made when missing) from the corpora, which must hold at least
// LargestFile bytes each. Returns the bytes written in all.
int64_t WriteArchiveFolder(const std::string& root, const std::vector<TCorpus>& corpora);
