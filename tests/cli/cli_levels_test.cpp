// Method 4's levels on the command line: an archive packed at -1, at the default or at -9 expands
// exactly; -6 is the default, byte for byte (its time stamps aside); -9 packs text smaller than the
// default and -1 no smaller; every number of workers packs the same archive at each level; /fi
// takes the switch too.
#include <random>

#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

// Text of words in random order, with the variety that lets the levels' matches differ.
Bytes Prose(size_t size, unsigned seed) {
  static const char* const words[] = {"archive", "entry",  "method", "level",  "packed", "stream", "window",
                                      "the",     "of",     "a",      "file",   "folder", "block",  "match",
                                      "length",  "offset", "table",  "header", "record", "name",   "data",
                                      "install", "setup",  "wizard", "and",    "to",     "in",     "is"};
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < size) {
    s += words[rng() % std::size(words)];
    const unsigned r = rng() % 16;
    s += r == 0 ? ".\n" : r == 1 ? ", " : " ";
  }
  s.resize(size);
  return Text(s);
}

// The folder the levels pack: prose, data no method makes smaller, and runs.
void MakeLevelFolder(const fs::path& root) {
  WriteAll(root / "prose.txt", Prose(300000, 1));
  WriteAll(root / "noise.bin", RandomBytes(40000, 2));
  WriteAll(root / "runs.bin", Bytes(100000, 0x41));
  WriteAll(root / "more/short.txt", Prose(3000, 3));
  WriteAll(root / "more/other.txt", Prose(120000, 4));
}

// The stored size of the entry named name in the archive.
int32_t StoredSize(const Bytes& archive, const std::string& name) {
  for (const RawEntry& e : ReadRaw(archive).entries)
    if (e.name == name) return e.compressedSize;
  ADD_FAILURE() << "no entry " << name;
  return -1;
}

TEST_F(Cli, EveryLevelPacksAnArchiveThatExpandsExactlyAndTheDefaultIsLevel6) {
  MakeLevelFolder(dir / "src");
  const struct {
    std::vector<std::string> levelSwitch;  // none: the default
    const char* archive;
  } levels[] = {{{"-1"}, "l1.vma"}, {{}, "default.vma"}, {{"-6"}, "l6.vma"}, {{"-9"}, "l9.vma"}};
  for (const auto& level : levels) {
    SCOPED_TRACE(level.archive);
    std::vector<std::string> args = {"a", level.archive, "src", "-m", "4", "-q"};
    args.insert(args.end(), level.levelSwitch.begin(), level.levelSwitch.end());
    ASSERT_EQ(Run(args).status, 0);
    const Result test = Run({"t", level.archive});
    EXPECT_EQ(test.out, "All 5 entries OK\n") << test.err;
    const fs::path out = dir / (std::string(level.archive) + ".out");
    ASSERT_EQ(Run({"x", level.archive, "-q", "-o", out.string()}).status, 0);
    EXPECT_EQ(Tree(out / "src"), Tree(dir / "src"));
  }
  const Bytes classic = ReadAll(dir / "default.vma");
  EXPECT_EQ(WithoutTimeStamps(ReadAll(dir / "l6.vma")), WithoutTimeStamps(classic))
      << "-6 must write the archive packed without a level";
  for (const char* name : {"\\src\\prose.txt", "\\src\\more\\other.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_LT(StoredSize(ReadAll(dir / "l9.vma"), name), StoredSize(classic, name)) << "-9 must pack text smaller";
    EXPECT_GE(StoredSize(ReadAll(dir / "l1.vma"), name), StoredSize(classic, name)) << "-1 must not pack it smaller";
  }
}

TEST_F(Cli, EveryNumberOfWorkersPacksTheSameArchiveAtTheFastestAndTheSmallestLevel) {
  MakeLevelFolder(dir / "src");
  for (const std::string level : {"-1", "-9"}) {
    SCOPED_TRACE(level);
    Bytes first;
    for (const std::string workers : {"1", "2", "8"}) {
      SCOPED_TRACE("-j " + workers);
      fs::remove(dir / "arc.vma");
      ASSERT_EQ(Run({"a", "arc.vma", "src", level, "-j", workers, "-q"}).status, 0);
      const Bytes archive = WithoutTimeStamps(ReadAll(dir / "arc.vma"));
      if (first.empty()) first = archive;
      EXPECT_EQ(archive, first) << "the archive differs from the one packed with -j 1";
    }
  }
}

TEST_F(Cli, PackingAFolderBesideItselfTakesTheLevel) {
  WriteAll(dir / "src/prose.txt", Prose(100000, 5));
  ASSERT_EQ(Run({"/fi", "src", "-q"}).status, 0);
  const int32_t classic = StoredSize(ReadAll(dir / "src.vma"), "\\prose.txt");
  fs::remove(dir / "src.vma");
  ASSERT_EQ(Run({"/fi", "src", "-9", "-q"}).status, 0);
  EXPECT_LT(StoredSize(ReadAll(dir / "src.vma"), "\\prose.txt"), classic);
  ASSERT_EQ(Run({"x", "src.vma", "-q", "-o", "out"}).status, 0);
  EXPECT_EQ(Tree(dir / "out"), Tree(dir / "src"));
}

}  // namespace
