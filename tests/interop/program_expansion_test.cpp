// The vellamix program on method-4 and method-2 entries it did not write itself: a stream of
// several blocks made by another writer (tests/fixtures/other_lh5, with the script that made it)
// must expand to exactly its text, and entries whose records claim far more than their stored
// data holds must be refused at once by every verb that expands, with a non-zero status.
#include <gtest/gtest.h>

#include "archive/archive_format.h"
#include "codecs/method2/method2.h"
#include "codecs/method4/method4_encoder.h"
#include "tests/interop/interop_support.h"
#include "tests/support/codec_round_trip.h"
#include "tests/unit/hand_built_archive.h"

using namespace codecs;
using namespace archive;

namespace {

using namespace interop;

// An archive file holding one entry of the given method, stored bytes and claimed size.
Bytes OneEntryArchive(uint8_t method, const Bytes& stored, int32_t expandedSize, int32_t checkSum) {
  hand_built::Header header;
  header.compressId = method == kMethodBest ? "$best" : "$good";
  header.totalSize = expandedSize;
  hand_built::Entry entry;
  entry.name = "\\entry.txt";
  entry.data = stored;
  entry.expandedSize = expandedSize;
  entry.method = method;
  entry.checkSum = checkSum;
  return hand_built::ArchiveBytes(header, {entry});
}

TRunResult RunVellamix(const std::string& arguments) {
  return RunCommand(std::string(VELLAMIX_PROGRAM) + " " + arguments + " 2>&1");
}

TEST(ProgramExpansion, AnotherWritersMethod4StreamOfSeveralBlocksPrintsExactlyItsText) {
  TScratchFolder folder;
  const fs::path fixtures = fs::path(VELLAMIX_FIXTURES) / "other_lh5";
  const Bytes stored = ReadFile(fixtures / "stream.lh5");
  const Bytes plain = ReadFile(fixtures / "plain.txt");
  ASSERT_FALSE(stored.empty());
  ASSERT_FALSE(plain.empty());
  const fs::path archive = folder.Path() / "other.vma";
  WriteFile(archive, OneEntryArchive(kMethodBest, stored, static_cast<int32_t>(plain.size()),
                                     static_cast<int32_t>(hand_built::ByteSum(plain))));
  const TRunResult printed = RunCommand(std::string(VELLAMIX_PROGRAM) + " p " + Quoted(archive));
  EXPECT_EQ(printed.status, 0);
  EXPECT_TRUE(printed.output == std::string(plain.begin(), plain.end())) << printed.output.size() << " bytes";
  EXPECT_EQ(RunVellamix("t " + Quoted(archive)).status, 0);
}

// Records that claim 2^31 - 1 bytes of a method-4 entry and 1.09 GB of a method-2 entry whose
// stored data holds a few kilobytes: zero bits past the end must not be taken for data.
TEST(ProgramExpansion, EntriesClaimingFarMoreThanTheirDataAreRefusedByEveryExpandingVerb) {
  TScratchFolder folder;
  Bytes text;
  for (int line = 0; text.size() < 20000; ++line) {
    const std::string s = "record " + std::to_string(line % 97) + " of a short entry\n";
    text.insert(text.end(), s.begin(), s.end());
  }
  struct TCase {
    const char* what;
    uint8_t method;
    Bytes stored;
    int32_t claimed;
  };
  const TCase cases[] = {
      {"method 4, 2^31 - 1 bytes claimed", kMethodBest,
       codec_round_trip::CompressUnbounded(CompressMethod4, text), 2147483647},
      {"method 2, 1.09 GB claimed", kMethodGood,
       codec_round_trip::CompressUnbounded(CompressMethod2, text),
       1090000000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path archive = folder.Path() / "claims.vma";
    const Bytes bytes = OneEntryArchive(c.method, c.stored, c.claimed, 0);
    ASSERT_LT(bytes.size(), 3000u) << "a small archive";
    WriteFile(archive, bytes);
    for (const std::string verb : {"t", "p", "x"}) {
      const std::string extra = verb == "x" ? " -o " + Quoted(folder.Path() / "out") : "";
      const TRunResult run = RunVellamix(verb + " " + Quoted(archive) + extra + " -q");
      EXPECT_NE(run.status, 0) << verb;
      EXPECT_NE(run.output.find("Сжатые данные закончились раньше, чем ожидалось"), std::string::npos)
          << verb << ": " << run.output.substr(0, 300);
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "out" / "entry.txt")) << "x leaves no file of a refused entry";
  }
}

}  // namespace
