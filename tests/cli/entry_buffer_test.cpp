// The entry buffer in process: what a worker writes comes out in the archive byte for byte,
// whether it stayed in memory, spilled to a temporary file or passed straight through, also after
// the worker set the position back; memory goes back to the budget and no spill file stays.
#include "product/cli/entry_buffer.h"

#include <cctype>

#include "tests/cli/cli_fixture.h"

using namespace cli;
using namespace rtl;

namespace {

namespace fs = std::filesystem;
using cli_test::Bytes;
using entry_buffer_limits::kBlockSize;

// One way a worker writes an entry.
struct TCase {
  const char* what;
  int64_t budget;         // memory the buffers may take
  size_t first;           // bytes written first
  int64_t setBackTo;      // then the position set back to this (-1: not set back)
  size_t second;          // then these bytes written
  int passThroughAfter;   // the writer makes it pass through before it all (0), after the first bytes (1)
                          // or after it all (2)
};

const TCase kCases[] = {
    {"all in memory", 4 * kBlockSize, 100000, -1, 0, 2},
    {"spilled", kBlockSize, 300000, -1, 0, 2},
    {"no memory at all", 0, 70000, -1, 0, 2},
    {"spilled, then set back to its start and written again", 2 * kBlockSize, 400000, 0, 250000, 2},
    {"set back into the memory part", 2 * kBlockSize, 400000, 70000, 1000, 2},
    {"set back into the spilled part", 2 * kBlockSize, 400000, 3 * kBlockSize + 5, 90000, 2},
    {"passing through from the start", kBlockSize, 200000, 0, 150000, 0},
    {"passing through after it spilled, then set back", kBlockSize, 300000, 10, 5000, 1},
};

void PrintTo(const TCase& c, std::ostream* out) { *out << c.what; }

class EntryBuffer : public ::testing::TestWithParam<TCase> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vellamix_entry_buffer_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  size_t FilesInDir() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }

  fs::path dir;
};

TEST_P(EntryBuffer, WhatTheWorkerWroteReachesTheArchiveWhole) {
  const TCase& c = GetParam();
  const Bytes first = cli_test::RandomBytes(c.first, 1), second = cli_test::RandomBytes(c.second, 2);
  Bytes expected = first;
  if (c.setBackTo >= 0) expected.resize(static_cast<size_t>(c.setBackTo));
  expected.insert(expected.end(), second.begin(), second.end());

  const TOpenFolder folder = TOpenFolder::Open(dir.string(), false);
  TMemoryBudget budget(c.budget);
  TMemoryStream archive;
  const Bytes record(804, 0xEE);  // what the writer put before the entry's data
  archive.WriteBuffer(record.data(), static_cast<int32_t>(record.size()));
  {
    TEntryBuffer buffer(budget, folder, "arc.vma");
    if (c.passThroughAfter == 0) buffer.PassThrough(archive);
    buffer.WriteBuffer(first.data(), static_cast<int32_t>(first.size()));
    EXPECT_EQ(buffer.Position(), static_cast<int64_t>(first.size()));
    if (c.passThroughAfter != 0) {
      const bool spills = static_cast<int64_t>(first.size()) > c.budget;
      EXPECT_EQ(FilesInDir(), spills ? 1u : 0u) << "a spill file only once memory ran out";
    }
    if (c.passThroughAfter == 1) buffer.PassThrough(archive);
    if (c.setBackTo >= 0) buffer.SetPosition(c.setBackTo);
    buffer.WriteBuffer(second.data(), static_cast<int32_t>(second.size()));
    if (c.passThroughAfter == 2) buffer.PassThrough(archive);
    EXPECT_EQ(buffer.BytesWritten(), static_cast<int64_t>(expected.size()));
    EXPECT_EQ(FilesInDir(), 0u) << "passing through, it holds nothing";
    EXPECT_EQ(archive.Position(), static_cast<int64_t>(record.size() + expected.size()));
  }
  Bytes written(archive.Memory(), archive.Memory() + archive.Size());
  EXPECT_EQ(Bytes(written.begin(), written.begin() + 804), record);
  written.erase(written.begin(), written.begin() + 804);
  written.resize(expected.size());  // passing through, a set back leaves what followed to be overwritten
  EXPECT_EQ(written, expected);
  EXPECT_TRUE(budget.Take(c.budget)) << "every block went back to the budget";
}

// "spilled, then set back" gives SpilledThenSetBack.
std::string CaseName(const ::testing::TestParamInfo<TCase>& info) {
  std::string name;
  bool wordStart = true;
  for (const char* c = info.param.what; *c != '\0'; ++c) {
    if (!std::isalnum(static_cast<unsigned char>(*c))) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    wordStart = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Ways, EntryBuffer, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
