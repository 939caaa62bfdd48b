// What the interoperation tests share: files in a temporary folder, running a program and taking
// its output, and the one-member LHA file that carries a method-2 or method-4 stream to another
// decoder.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace interop {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

inline Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own under the temporary folder, removed with everything in it at the end.
class TScratchFolder {
 public:
  TScratchFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("vellamix_interop_" + std::to_string(getpid()) + "_" + test->test_suite_name() + "_" + test->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TScratchFolder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// What a program run gave: its exit status and its standard output (standard error joined to it
// when asked).
struct TRunResult {
  int status = -1;
  std::string output;
};

// Runs a shell command line and collects its standard output.
inline TRunResult RunCommand(const std::string& commandLine) {
  TRunResult result;
  FILE* pipe = popen(commandLine.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 65536> piece;
  size_t n;
  while ((n = fread(piece.data(), 1, piece.size(), pipe)) > 0) result.output.append(piece.data(), n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string Quoted(const fs::path& path) {
  std::string quoted(1, '\'');
  quoted += path.string();
  quoted += '\'';
  return quoted;
}

// The CRC-16 that LHA members carry: polynomial 0xA001 (reflected 0x8005), starting at 0.
inline uint16_t LhaCrc16(const Bytes& data) {
  uint16_t crc = 0;
  for (const uint8_t b : data) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
  }
  return crc;
}

// A one-member LHA file: a level-0 member header naming the method ("-lh5-" or "-lh1-"), the
// stored stream, and the end byte.
inline Bytes LhaFile(const std::string& method, const Bytes& stored, const Bytes& plain) {
  Bytes fields(method.begin(), method.end());
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) fields.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put32(static_cast<uint32_t>(stored.size()));
  put32(static_cast<uint32_t>(plain.size()));
  put32(0x5A2B6C3D);  // MS-DOS date-time
  fields.push_back(0x20);  // attributes
  fields.push_back(0);     // header level
  const std::string name = "data";
  fields.push_back(static_cast<uint8_t>(name.size()));
  fields.insert(fields.end(), name.begin(), name.end());
  const uint16_t crc = LhaCrc16(plain);
  fields.push_back(static_cast<uint8_t>(crc));
  fields.push_back(static_cast<uint8_t>(crc >> 8));
  uint8_t headerSum = 0;
  for (const uint8_t b : fields) headerSum = static_cast<uint8_t>(headerSum + b);
  Bytes file(2 + fields.size());
  file[0] = static_cast<uint8_t>(fields.size());
  file[1] = headerSum;
  std::copy(fields.begin(), fields.end(), file.begin() + 2);
  file.insert(file.end(), stored.begin(), stored.end());
  file.push_back(0);
  return file;
}

}  // namespace interop
