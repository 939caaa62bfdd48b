// The checks an entry's note carries, through the vellamix program: a forged edit of stored data
// that keeps the byte sum fails `t`, `x` and `p`; so do bit flips in method-4 data that keep the
// expanded byte sum, and a changed record; an archive without notes is checked as before; Unix
// permissions come back from a round trip.
#include <sys/stat.h>

#include "archive/archive_errors.h"
#include "archive/compress.h"
#include "tests/cli/cli_fixture.h"

using namespace archive;
using namespace rtl;

namespace {

using namespace cli_test;

constexpr size_t kNoteOffset = offsetof(EntryRecord, EntryNote);

// The archive with every entry's note emptied, as archives were written before the checks.
Bytes WithoutNotes(Bytes archive) {
  for (const RawEntry& e : ReadRaw(archive).entries) archive[e.recordOffset + kNoteOffset] = 0;
  return archive;
}

// The expanded data of the archive's one entry as the archive component gives it, which checks
// the byte sum only; nothing when it refuses.
std::optional<Bytes> ExpandedBySumOnly(const Bytes& archive, const std::string& name) {
  TCompress compress;
  compress.OnYield = nullptr;
  TMemoryStream source, dest;
  hand_built::Load(source, archive);
  try {
    compress.ExpandEntry(source, dest, name);
  } catch (const Exception&) {
    return std::nullopt;
  }
  return hand_built::Contents(dest);
}

TEST_F(Cli, AForgedEditOfAStoredEntryThatKeepsItsByteSumIsCaughtByTestExtractAndPrint) {
  WriteAll(dir / "cheque.txt", Text("pay 100 to alice"));
  ASSERT_EQ(Run({"a", "c.vma", "cheque.txt", "-m", "0"}).status, 0);
  Bytes archive = ReadAll(dir / "c.vma");
  const RawEntry entry = ReadRaw(archive).entries.at(0);
  ASSERT_EQ(entry.method, 0);
  const size_t at = entry.dataOffset + 4;
  ASSERT_EQ(std::string(archive.begin() + static_cast<long>(at), archive.begin() + static_cast<long>(at) + 3), "100");
  std::swap(archive[at], archive[at + 1]);  // "pay 010 to alice": the same bytes, so the same sum
  WriteAll(dir / "c.vma", archive);

  const Result test = Run({"t", "c.vma"});
  EXPECT_EQ(test.status, 1);
  EXPECT_NE(test.err.find("\\cheque.txt"), std::string::npos) << test.err;
  EXPECT_NE(test.err.find("CRC-32 error"), std::string::npos) << test.err;
  const Result print = Run({"p", "c.vma"});
  EXPECT_EQ(print.status, 1);
  EXPECT_EQ(print.out.find("pay 010"), std::string::npos) << print.out;
  EXPECT_NE(print.err.find("CRC-32 error"), std::string::npos) << print.err;
  EXPECT_EQ(Run({"x", "c.vma", "-o", "out"}).status, 1);
  EXPECT_FALSE(fs::exists(dir / "out/cheque.txt"));
}

TEST_F(Cli, BitFlipsInMethod4DataThatKeepTheExpandedByteSumAreCaught) {
  WriteAll(dir / "text.txt", TextLike(3000));
  ASSERT_EQ(Run({"a", "t.vma", "text.txt"}).status, 0);
  const Bytes archive = ReadAll(dir / "t.vma");
  const RawEntry entry = ReadRaw(archive).entries.at(0);
  ASSERT_EQ(entry.method, 4);
  // Every one-bit flip of the stored data that the byte sum alone lets through with other data.
  std::vector<Bytes> passSumOnly;
  const size_t end = std::min(archive.size(), entry.dataOffset + 500);  // enough flips to meet such ones
  for (size_t at = entry.dataOffset; at < end; ++at)
    for (int bit = 0; bit < 8; ++bit) {
      Bytes flipped = archive;
      flipped[at] ^= static_cast<uint8_t>(1 << bit);
      const std::optional<Bytes> expanded = ExpandedBySumOnly(flipped, "\\text.txt");
      if (expanded && *expanded != TextLike(3000)) passSumOnly.push_back(flipped);
    }
  ASSERT_FALSE(passSumOnly.empty()) << "no flip keeps the byte sum: the data shows nothing";
  for (size_t i = 0; i < passSumOnly.size() && i < 20; ++i) {
    SCOPED_TRACE(i);
    WriteAll(dir / "t.vma", passSumOnly[i]);
    const Result test = Run({"t", "t.vma"});
    EXPECT_EQ(test.status, 1);
    EXPECT_NE(test.err.find("CRC-32 error"), std::string::npos) << test.err;
  }
}

TEST_F(Cli, AChangedRecordIsCaughtBeforeItsDataIsExpanded) {
  WriteAll(dir / "a.txt", TextLike(5000));
  ASSERT_EQ(Run({"a", "r.vma", "a.txt"}).status, 0);
  const Bytes archive = ReadAll(dir / "r.vma");
  const RawEntry entry = ReadRaw(archive).entries.at(0);
  // The date, the attributes and the packer (its length byte) are read by no check but the record's own.
  for (size_t offset : {offsetof(EntryRecord, FileDate), offsetof(EntryRecord, FileAttributes),
                        offsetof(EntryRecord, PackerName)}) {
    SCOPED_TRACE(offset);
    Bytes changed = archive;
    changed[entry.recordOffset + offset] ^= 0x04;
    WriteAll(dir / "r.vma", changed);
    const Result test = Run({"t", "r.vma"});
    EXPECT_EQ(test.status, 1);
    EXPECT_NE(test.err.find("its record is damaged"), std::string::npos) << test.err;
  }
  // A damaged note is damage too, not an archive without checks.
  Bytes garbled = archive;
  const size_t note = entry.recordOffset + kNoteOffset + 1;
  ASSERT_EQ(std::string(garbled.begin() + static_cast<long>(note), garbled.begin() + static_cast<long>(note) + 6), "crc32=");
  garbled[note + 6] = 'X';
  WriteAll(dir / "r.vma", garbled);
  const Result test = Run({"t", "r.vma"});
  EXPECT_EQ(test.status, 1);
  EXPECT_NE(test.err.find("its note of checks is damaged"), std::string::npos) << test.err;
}

TEST_F(Cli, AnArchiveWithoutNotesIsCheckedByItsByteSumsAsBefore) {
  MakeSourceTree();
  ASSERT_EQ(Run({"a", "new.vma", "src"}).status, 0);
  WriteAll(dir / "old.vma", WithoutNotes(ReadAll(dir / "new.vma")));
  WriteAll(dir / "hand.vma", Archive({Stored("\\one.txt", Text("one")), Stored("\\two.txt", Text("two"))}));
  for (const char* archive : {"old.vma", "hand.vma"}) {
    SCOPED_TRACE(archive);
    const Result test = Run({"t", archive});
    EXPECT_EQ(test.status, 0) << test.err;
    EXPECT_NE(test.out.find("OK"), std::string::npos) << test.out;
  }
  ASSERT_EQ(Run({"x", "old.vma", "-o", "out"}).status, 0);
  EXPECT_EQ(Tree(dir / "out/src"), Tree(dir / "src"));
  // Without the CRC-32 only the byte sum is there: a wrong sum is still caught.
  Bytes wrongSum = ReadAll(dir / "old.vma");
  wrongSum[ReadRaw(wrongSum).entries.at(0).dataOffset] ^= 0x01;
  WriteAll(dir / "old.vma", wrongSum);
  EXPECT_EQ(Run({"t", "old.vma"}).status, 1);
}

TEST_F(Cli, UnixPermissionsComeBackFromARoundTripWithoutPrivilegeBits) {
  WriteAll(dir / "src/run.sh", Text("#!/bin/sh\necho hi\n"));
  WriteAll(dir / "src/private", Text("mine"));
  WriteAll(dir / "src/setuid", Text("not a privileged program"));
  WriteAll(dir / "src/shared", Text("shared"));
  chmod((dir / "src/run.sh").c_str(), 0755);
  chmod((dir / "src/private").c_str(), 0600);
  chmod((dir / "src/setuid").c_str(), 04755);
  chmod((dir / "src/shared").c_str(), 0664);
  ASSERT_EQ(Run({"a", "m.vma", "src"}).status, 0);
  const Result extract = Run({"x", "m.vma", "-o", "out"});
  ASSERT_EQ(extract.status, 0) << extract.err;
  const auto mode = [&](const char* name) {
    struct stat info;
    EXPECT_EQ(stat((dir / "out/src" / name).c_str(), &info), 0) << name;
    return info.st_mode & 07777;
  };
  EXPECT_EQ(mode("run.sh"), 0755u);
  EXPECT_EQ(mode("private"), 0600u);
  EXPECT_EQ(mode("setuid"), 0755u);
  EXPECT_EQ(mode("shared"), 0664u);
}

}  // namespace
