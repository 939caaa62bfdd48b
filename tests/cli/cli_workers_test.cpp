// Workers: the vellamix program packs, extracts and tests entries side by side, and the outcome is
// the same for every number of workers: the archive byte for byte (its time stamps aside), the
// files written, the messages in their order and the exit status. The progress line stays one
// whole line, and a pack that fails or is ended part-way leaves the old archive and no temporary
// file.
#include <csignal>
#include <cstddef>
#include <regex>

#include "archive/archive_format.h"
#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

const std::vector<std::string> kWorkers = {"1", "2", "8"};

// A folder of files of mixed sizes and kinds; a large one comes first, so that workers finish the
// small ones after it before its turn.
void MakeMixedFolder(const fs::path& root) {
  WriteAll(root / "a-large.txt", TextLike(1500000));
  WriteAll(root / "empty", {});
  WriteAll(root / "Папка/файл.txt", Text("привет\n"));
  WriteAll(root / "noise.bin", RandomBytes(90000, 4));  // no method makes it smaller
  WriteAll(root / "runs.bin", Bytes(200000, 0x41));
  for (int i = 0; i < 40; ++i)
    WriteAll(root / ("many/f" + std::to_string(i)), i % 3 == 0 ? RandomBytes(500 + 997 * i, i) : TextLike(300 + 1733 * i));
}

TEST_F(Cli, TheArchiveIsTheSameForEveryNumberOfWorkers) {
  MakeMixedFolder(dir / "src");
  WriteAll(dir / "more.txt", TextLike(40000));
  const std::vector<std::string> optionSets[] = {{"-m", "4"}, {"-m", "2", "-k", "99"}, {"-m", "0"}, {"-m", "1", "-k", "7"}};
  for (const auto& options : optionSets) {
    SCOPED_TRACE(options[1]);
    Bytes first;
    for (const std::string& workers : kWorkers) {
      SCOPED_TRACE("-j " + workers);
      fs::remove(dir / "arc.vma");
      std::vector<std::string> args = {"a", "arc.vma", "src", "-j", workers};
      args.insert(args.end(), options.begin(), options.end());
      ASSERT_EQ(Run(args).status, 0);
      // Adding to it keeps its entries and appends the new ones in the same way.
      args[2] = "more.txt";
      ASSERT_EQ(Run(args).status, 0);
      const Bytes archive = WithoutTimeStamps(ReadAll(dir / "arc.vma"));
      if (first.empty()) first = archive;
      EXPECT_EQ(archive, first) << "the archive differs from the one packed with -j 1";
    }
  }
  ASSERT_EQ(ReadRaw(ReadAll(dir / "arc.vma")).entries.size(), 46u);
  const Result test = Run({"t", "arc.vma", "-k", "7", "-j", "8"});
  EXPECT_EQ(test.out, "All 46 entries OK\n") << test.err;
  ASSERT_EQ(Run({"x", "arc.vma", "-k", "7", "-j", "8", "-o", "out"}).status, 0);
  EXPECT_EQ(Tree(dir / "out/src"), Tree(dir / "src"));
}

// ZIP and LZH go through the same pack path: entries packed side by side, appended in the files'
// order, byte for byte the same for every number of workers (their times are the files' own).
TEST_F(Cli, ZipAndLzhArchivesAreTheSameForEveryNumberOfWorkers) {
  MakeMixedFolder(dir / "src");
  WriteAll(dir / "more.txt", TextLike(40000));
  for (const std::string archive : {"arc.zip", "arc.lzh"}) {
    SCOPED_TRACE(archive);
    Bytes first;
    for (const std::string& workers : kWorkers) {
      SCOPED_TRACE("-j " + workers);
      fs::remove(dir / archive);
      ASSERT_EQ(Run({"a", archive, "src", "-j", workers}).status, 0);
      ASSERT_EQ(Run({"a", archive, "more.txt", "-j", workers}).status, 0);
      const Bytes packed = ReadAll(dir / archive);
      if (first.empty()) first = packed;
      EXPECT_EQ(packed, first) << "the archive differs from the one packed with -j 1";
    }
    ASSERT_EQ(Run({"x", archive, "-o", "out-" + archive}).status, 0);
    EXPECT_EQ(Tree(dir / ("out-" + archive) / "src"), Tree(dir / "src"));
  }
}

TEST_F(Cli, ExtractionAndTestComeOutTheSameForEveryNumberOfWorkers) {
  hand_built::Entry damaged = Stored("\\damaged", Text("damaged"));
  damaged.checkSum += 1;
  hand_built::Entry locked = Stored("\\locked", Text("locked"));
  locked.keyMode = 2;
  locked.checkSum += 5;
  const Bytes large = RandomBytes(3000000, 8);  // the others overtake it
  const struct {
    const char* what;
    std::vector<hand_built::Entry> entries;
  } archives[] = {
      {"failures between good entries",
       {Stored("\\large", large), damaged, Stored("\\one", Text("one")), Stored("\\..\\evil", Text("evil")),
        locked, Stored("\\two", Text("two")), damaged, Stored("\\three", Text("three"))}},
      {"paths that meet",
       {Stored("\\large", large), Stored("\\d", Text("file d")), Stored("\\d\\x", Text("below d")),
        Stored("\\e\\x", Text("below e")), Stored("\\e", Text("file e")), Stored("\\same", Text("first")),
        Stored("\\f\\same", Text("f")), Stored("\\same", Text("second")), Stored("\\large", Text("small now"))}},
  };
  for (const auto& a : archives) {
    SCOPED_TRACE(a.what);
    WriteAll(dir / "arc.vma", Archive(a.entries));
    Result firstExtract{}, firstTest{};
    std::map<std::string, Bytes> firstTree;
    for (const std::string& workers : kWorkers) {
      SCOPED_TRACE("-j " + workers);
      fs::remove_all(dir / "out");
      // -y: a later entry of a name replaces the file an earlier one wrote.
      const Result extract = Run({"x", "arc.vma", "-o", "out", "-j", workers, "-y"});
      const Result test = Run({"t", "arc.vma", "-j", workers});
      const std::map<std::string, Bytes> tree = Tree(dir / "out");
      for (const std::string& name : Names(dir / "out")) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
      if (workers == kWorkers[0]) {
        firstExtract = extract;
        firstTest = test;
        firstTree = tree;
        EXPECT_EQ(extract.status, 1);
        continue;
      }
      EXPECT_EQ(extract.status, firstExtract.status);
      EXPECT_EQ(extract.out, firstExtract.out);
      EXPECT_EQ(extract.err, firstExtract.err);
      EXPECT_EQ(tree, firstTree);
      EXPECT_EQ(test.status, firstTest.status);
      EXPECT_EQ(test.out, firstTest.out);
      EXPECT_EQ(test.err, firstTest.err);
    }
  }
  // What one worker makes of the meeting paths: each entry finds the earlier ones in place.
  EXPECT_EQ(Tree(dir / "out"), (std::map<std::string, Bytes>{{"d", Text("file d")},
                                                             {"e/x", Text("below e")},
                                                             {"f/same", Text("f")},
                                                             {"large", Text("small now")},
                                                             {"same", Text("second")}}));
}

TEST_F(Cli, APackThatFailsPartWayLeavesTheArchiveAsItWasAndNoTemporaryFile) {
  for (int i = 0; i < 30; ++i) WriteAll(dir / ("src/f" + std::to_string(i)), TextLike(5000 + 3000 * i));
  // A file the format cannot hold, among the others: the disk holds none of its bytes.
  WriteAll(dir / "src/f15-huge", {});
  fs::resize_file(dir / "src/f15-huge", uintmax_t{1} << 31);
  WriteAll(dir / "one.txt", Text("one"));
  ASSERT_EQ(Run({"a", "arc.vma", "one.txt"}).status, 0);
  const Bytes before = ReadAll(dir / "arc.vma");
  const std::vector<std::string> names = Names(dir);
  for (const std::string& workers : kWorkers) {
    SCOPED_TRACE("-j " + workers);
    ExpectOneLineError(Run({"a", "arc.vma", "src", "-j", workers}), "Too much data for one archive");
    EXPECT_EQ(ReadAll(dir / "arc.vma"), before);
    EXPECT_EQ(Names(dir), names);
  }
}

TEST_F(Cli, TheProgressLineStaysOneWholeLineWithWorkers) {
  for (int i = 0; i < 6; ++i) WriteAll(dir / ("src/f" + std::to_string(i) + ".txt"), TextLike(400000 + 50000 * i));
  const std::regex progress(R"(\\src\\f\d\.txt  \d{1,3}% *)");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"a", "arc.vma", "src", "-m", "2", "-j", "4"},
                                               std::vector<std::string>{"t", "arc.vma", "-j", "4"}}) {
    SCOPED_TRACE(args[0]);
    const std::string shown = RunOnTerminal(args);
    EXPECT_NE(shown.find("%"), std::string::npos) << shown;
    size_t pieces = 0;
    for (size_t at = 0; at < shown.size();) {
      const size_t end = std::min(shown.find_first_of("\r\n", at), shown.size());
      const std::string piece = shown.substr(at, end - at);
      at = end + 1;
      ++pieces;
      if (piece.find_first_not_of(' ') == std::string::npos || piece.rfind("Packed 6 files", 0) == 0 ||
          piece == "All 6 entries OK")
        continue;
      EXPECT_TRUE(std::regex_match(piece, progress)) << "a piece of the line: \"" << piece << "\"";
    }
    EXPECT_GT(pieces, 6u);
  }
}

}  // namespace
