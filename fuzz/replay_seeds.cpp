// Replays a fuzz target's seeds without the fuzzer: linked with one target's source and built
// with the ordinary compiler, it hands every file of the folders it is given to the target's
// LLVMFuzzerTestOneInput, one after another. So the ordinary test runs (natively and under the
// sanitizers) go over every input the fuzzer has kept, and one that once made a target fail fails
// them again: a crash, a sanitizer report or a target's own abort ends the program abnormally.
//
// Usage: replay_NAME FOLDER... ; exits 0 once every file was replayed, 1 when a folder cannot be
// read, a file cannot be read or there is no file at all (a corpus that went missing replays
// nothing and must not pass for one that held).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

// The files directly in folder, sorted by name so that every run replays them in one order.
bool ListFiles(const fs::path& folder, std::vector<fs::path>& files) {
  std::error_code failure;
  fs::directory_iterator entries(folder, failure);
  if (failure) {
    std::fprintf(stderr, "replay: cannot read the folder %s: %s\n", folder.c_str(), failure.message().c_str());
    return false;
  }
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : entries)
    if (entry.is_regular_file()) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  files.insert(files.end(), found.begin(), found.end());
  return true;
}

bool ReadFile(const fs::path& file, std::vector<uint8_t>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i)
    if (!ListFiles(argv[i], files)) return 1;
  if (files.empty()) {
    std::fprintf(stderr, "replay: no seed to replay\n");
    return 1;
  }
  std::vector<uint8_t> bytes;
  for (const fs::path& file : files) {
    if (!ReadFile(file, bytes)) {
      std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
      return 1;
    }
    // Named before it runs, so that the input of a crash is the last one printed.
    std::fprintf(stderr, "replaying %s\n", file.filename().c_str());
    // A copy in memory of exactly its size, so that the sanitizers see any read past its end.
    const std::unique_ptr<uint8_t[]> input(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), input.get());
    LLVMFuzzerTestOneInput(input.get(), bytes.size());
  }
  std::printf("%zu seeds replayed\n", files.size());
  return 0;
}
