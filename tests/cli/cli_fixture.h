// What the command-line tests share: a fresh folder per test (removed afterwards, whatever the
// outcome), running the built vellamix program in it, files and trees read back, an independent
// reader of the format's byte layout (written from the format's description, without the archive
// component), and archives built byte by byte.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "tests/unit/hand_built_archive.h"

namespace cli_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// What a run of the program gave.
struct Result {
  int status;          // exit status; 128 + the signal's number when a signal ended it
  std::string out;     // standard output
  std::string err;     // standard error
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command in folder; true when it succeeds.
inline bool Shell(const fs::path& folder, const std::string& command) {
  return std::system(("cd " + Quote(folder.string()) + " && { " + command + "; } >/dev/null 2>&1").c_str()) == 0;
}

inline Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& p, const Bytes& b) {
  if (!p.parent_path().empty()) fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline Bytes RandomBytes(size_t n, unsigned seed) {
  Bytes b(n);
  std::mt19937 rng(seed);
  for (auto& x : b) x = static_cast<uint8_t>(rng());
  return b;
}

inline Bytes TextLike(size_t n) {
  std::string s;
  for (int i = 0; s.size() < n; ++i) s += "line " + std::to_string(i % 97) + " of the packed text\n";
  s.resize(n);
  return Text(s);
}

inline size_t CountLines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// --- The independent reader ---

struct RawHeader {
  std::string compressId;
  int32_t totalSize;
  uint8_t archiveType;
  std::string comment;
  int32_t keyMode;
};

struct RawEntry {
  std::string name;  // Windows-1251 bytes
  uint32_t fileDate;
  uint16_t attributes;
  int32_t expandedSize, compressedSize, checkSum, keyMode;
  uint8_t method;
  std::string packerName;
  size_t recordOffset, dataOffset;
};

struct RawArchive {
  RawHeader header;
  std::vector<RawEntry> entries;
};

inline uint32_t Le32(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b.at(at)) | static_cast<uint32_t>(b.at(at + 1)) << 8 |
         static_cast<uint32_t>(b.at(at + 2)) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}

inline std::string ShortText(const Bytes& b, size_t at) {
  return std::string(b.begin() + static_cast<long>(at) + 1, b.begin() + static_cast<long>(at) + 1 + b.at(at));
}

inline RawArchive ReadRaw(const Bytes& b) {
  RawArchive a;
  EXPECT_GE(b.size(), 800u);
  if (b.size() < 800) return a;
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 3), (Bytes{0x73, 0x74, 0x1A}));
  a.header.compressId.assign(b.begin() + 3, b.begin() + 8);
  a.header.totalSize = static_cast<int32_t>(Le32(b, 8));
  a.header.archiveType = b.at(12);
  a.header.comment = ShortText(b, 13);
  a.header.keyMode = static_cast<int32_t>(Le32(b, 276));
  EXPECT_EQ(Le32(b, 792), Le32(b, 796));
  size_t at = 800;
  while (at < b.size()) {
    RawEntry e;
    const int nameLength = static_cast<int16_t>(b.at(at) | b.at(at + 1) << 8);
    e.recordOffset = at;
    e.fileDate = Le32(b, at + 260);
    e.attributes = static_cast<uint16_t>(b.at(at + 264) | b.at(at + 265) << 8);
    e.expandedSize = static_cast<int32_t>(Le32(b, at + 268));
    e.compressedSize = static_cast<int32_t>(Le32(b, at + 272));
    e.method = b.at(at + 276);
    e.checkSum = static_cast<int32_t>(Le32(b, at + 280));
    e.keyMode = static_cast<int32_t>(Le32(b, at + 284));
    e.packerName = ShortText(b, at + 288);
    e.name.assign(b.begin() + static_cast<long>(at) + 804, b.begin() + static_cast<long>(at) + 804 + nameLength);
    e.dataOffset = at + 804 + static_cast<size_t>(nameLength);
    at = e.dataOffset + static_cast<size_t>(e.compressedSize);
    EXPECT_LE(at, b.size());
    a.entries.push_back(e);
  }
  EXPECT_EQ(at, b.size()) << "the last entry must end at the end of the file";
  return a;
}

// The stored bytes of an entry read by ReadRaw.
inline Bytes StoredData(const Bytes& archive, const RawEntry& e) {
  const auto start = archive.begin() + static_cast<long>(e.dataOffset);
  return Bytes(start, start + e.compressedSize);
}

// The archive with the time stamps it takes from the clock (the header's two, and each entry's
// packing time) set to zero.
inline Bytes WithoutTimeStamps(Bytes archive) {
  const RawArchive raw = ReadRaw(archive);
  const auto zero = [&](size_t at, size_t size) { std::fill_n(archive.begin() + static_cast<long>(at), size, 0); };
  zero(offsetof(archive::ArchiveHeader, StampCreated), sizeof(archive::ArchiveHeader::StampCreated));
  zero(offsetof(archive::ArchiveHeader, StampWritten), sizeof(archive::ArchiveHeader::StampWritten));
  for (const RawEntry& e : raw.entries)
    zero(e.recordOffset + offsetof(archive::EntryRecord, PackedDate), sizeof(archive::EntryRecord::PackedDate));
  return archive;
}

// --- Archives built byte by byte ---

// An open stored entry with its right checksum.
inline hand_built::Entry Stored(const std::string& name, const Bytes& data) {
  hand_built::Entry e;
  e.name = name;
  e.data = data;
  e.checkSum = static_cast<int32_t>(hand_built::ByteSum(data));
  return e;
}

// An archive of the entries whose header's total is the sum of their expanded sizes.
inline Bytes Archive(const std::vector<hand_built::Entry>& entries, const std::string& comment = "") {
  hand_built::Header header;
  header.comment = comment;
  for (const hand_built::Entry& e : entries)
    header.totalSize += e.expandedSize >= 0 ? e.expandedSize : static_cast<int32_t>(e.data.size());
  return hand_built::ArchiveBytes(header, entries);
}

// --- The fixture: a fresh folder per test ---

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a slash: the folder's name must not.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::temp_directory_path() / ("vellamix_cli_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::system(("chmod -R u+rwx " + Quote(dir.string()) + " 2>/dev/null").c_str());
    fs::remove_all(dir);
  }

  // Runs vellamix with the arguments in the test's folder; prefix goes before it in the shell,
  // redirect replaces the redirection of its standard output.
  Result Run(const std::vector<std::string>& args, const std::string& prefix = "", const std::string& redirect = "") {
    // Built with += only: GCC 12 warns wrongly about chains of + on strings.
    std::string command = "cd ";
    command += Quote(dir.string());
    command += " && ";
    command += prefix;
    command += " ";
    command += Quote(VELLAMIX_PROGRAM);
    for (const auto& a : args) {
      command += ' ';
      command += Quote(a);
    }
    command += ' ';
    command += redirect.empty() ? ">" + Quote(OutFile().string()) : redirect;
    command += " 2>";
    command += Quote(ErrFile().string());
    // The program's end by a signal shows as the shell's status 128 + the signal.
    const int raw = std::system(("sh -c " + Quote(command)).c_str());
    Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", ""};
    const Bytes out = ReadAll(OutFile()), err = ReadAll(ErrFile());
    r.out.assign(out.begin(), out.end());
    r.err.assign(err.begin(), err.end());
    fs::remove(OutFile());
    fs::remove(ErrFile());
    return r;
  }

  // Runs vellamix on a pseudo-terminal (through script(1)) and returns what the terminal showed.
  std::string RunOnTerminal(const std::vector<std::string>& args) {
    std::string inner = Quote(VELLAMIX_PROGRAM);
    for (const auto& a : args) {
      inner += ' ';
      inner += Quote(a);
    }
    const fs::path shown = fs::temp_directory_path() / (dir.filename().string() + ".tty");
    std::string command = "cd ";
    command += Quote(dir.string());
    command += " && script -qec ";
    command += Quote(inner);
    command += " /dev/null >";
    command += Quote(shown.string());
    command += " 2>&1 </dev/null";
    EXPECT_EQ(std::system(("sh -c " + Quote(command)).c_str()), 0);
    const Bytes bytes = ReadAll(shown);
    fs::remove(shown);
    return std::string(bytes.begin(), bytes.end());
  }

  // Files below a folder with their contents, by relative path.
  static std::map<std::string, Bytes> Tree(const fs::path& root) {
    std::map<std::string, Bytes> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = ReadAll(e.path());
    return files;
  }

  // Every name below the test's folder, links included, not followed.
  std::vector<std::string> Names(const fs::path& root) const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root)) names.push_back(fs::relative(e.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A source tree with Cyrillic names, an empty file, random and text data, a read-only file with
  // a known date.
  void MakeSourceTree() {
    WriteAll(dir / "src/a.txt", TextLike(70000));
    WriteAll(dir / "src/empty", {});
    WriteAll(dir / "src/Папка/файл.txt", Text("привет, мир\n"));
    WriteAll(dir / "src/sub/deep/random.bin", RandomBytes(20000, 3));
    WriteAll(dir / "src/sub/runs.bin", Bytes(50000, 0x41));
    knownTime = 989800000;  // 2001-05-14
    const struct utimbuf times{knownTime, knownTime};
    utime((dir / "src/sub/runs.bin").c_str(), &times);
    chmod((dir / "src/sub/runs.bin").c_str(), 0444);
  }

  // A failure: non-zero status and one line on standard error, after the program's name, that
  // says what is expected.
  static void ExpectOneLineError(const Result& r, const std::string& says) {
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(CountLines(r.err), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("vellamix: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }

  fs::path dir;
  std::time_t knownTime = 0;

 private:
  // Outside the test's folder, so that they are never among the files a test looks at.
  fs::path OutFile() const { return fs::temp_directory_path() / (dir.filename().string() + ".out"); }
  fs::path ErrFile() const { return fs::temp_directory_path() / (dir.filename().string() + ".err"); }
};

}  // namespace cli_test
