// Deterministic benchmark corpora, generated in memory so every run measures the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One corpus: a name for the report and its bytes.
struct TCorpus {
  std::string name;            // "text", "executable", "random" or "repetitive"
  std::vector<uint8_t> bytes;  // the data, at least the size asked for
};

// Builds the four corpora of size bytes each.
std::vector<TCorpus> MakeCorpora(size_t size);
