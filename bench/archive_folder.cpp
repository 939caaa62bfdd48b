// The whole-archive folder: file i gets a size drawn on a logarithmic scale and a slice of one
// corpus (half text, a quarter executable-like, the rest random or repetitive), from a fixed-seed
// generator whose raw output the standard fixes, so the folder is the same on every machine.
#include "bench/archive_folder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

int64_t WriteArchiveFolder(const std::string& root, const std::vector<TCorpus>& corpora) {
  namespace fs = std::filesystem;
  using namespace archive_folder;
  std::mt19937_64 draw(20261216);
  const auto unit = [&draw] { return static_cast<double>(draw() >> 11) / 9007199254740992.0; };
  const double span = std::log(static_cast<double>(kLargestFile) / kSmallestFile);
  int64_t total = 0;
  for (int i = 0; i < kFileCount; ++i) {
    const size_t size = static_cast<size_t>(kSmallestFile * std::exp(unit() * span));
    const uint64_t kind = draw() % 8;
    const TCorpus& corpus = corpora[kind < 4 ? 0 : kind < 6 ? 1 : kind < 7 ? 2 : 3];
    if (corpus.bytes.size() < size) throw std::runtime_error("the corpora are smaller than the largest file");
    const size_t offset = static_cast<size_t>(draw() % (corpus.bytes.size() - size + 1));
    const fs::path folder = fs::path(root) / ("dir" + std::to_string(i % kSubfolderCount));
    fs::create_directories(folder);
    std::ofstream file(folder / ("file" + std::to_string(i) + "." + corpus.name), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(corpus.bytes.data() + offset), static_cast<std::streamsize>(size));
    if (!file) throw std::runtime_error("cannot write the benchmark folder below " + root);
    total += static_cast<int64_t>(size);
  }
  return total;
}
