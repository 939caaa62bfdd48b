// Packing failures that lose nothing, through the vellamix program: a full disk leaves the old
// archive as it was and says so; a read-only archive is refused; an archive with hard links is
// replaced under the name packed into only; empty folders come back; files that cannot be packed
// are named and skipped (or stop the pack with --stop-on-error); a file that grows while packed
// is named; /fi . names the archive after the current folder.
#include <sys/mount.h>
#include <sys/stat.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "product/cli/format_verbs.h"
#include "product/cli/pack_files.h"
#include "tests/cli/cli_fixture.h"
#include "tests/cli/recording_listener.h"

using namespace cli;
using namespace archive;

namespace {

using namespace cli_test;

// A small file system of its own (tmpfs of the given size) mounted at a folder while it lives;
// not mounted where the test may not mount.
class TSmallDisk {
 public:
  TSmallDisk(const fs::path& at, const char* size) : at_(at) {
    fs::create_directories(at);
    mounted_ = mount("tmpfs", at.c_str(), "tmpfs", 0, ("size=" + std::string(size)).c_str()) == 0;
  }
  ~TSmallDisk() {
    if (mounted_) umount(at_.c_str());
  }
  bool Mounted() const { return mounted_; }

 private:
  fs::path at_;          // where it is mounted
  bool mounted_ = false; // it is
};

TEST_F(Cli, AFullDiskLeavesTheOldArchiveAsItWasAndSaysTheDiskIsFull) {
  TSmallDisk disk(dir / "disk", "256k");
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  WriteAll(dir / "disk/small.txt", Text("small"));
  WriteAll(dir / "big.bin", RandomBytes(300000, 9));
  ASSERT_EQ(Run({"a", "disk/arc.vma", "disk/small.txt"}).status, 0);
  const Bytes before = ReadAll(dir / "disk/arc.vma");
  for (const char* workers : {"1", "4"}) {
    SCOPED_TRACE(workers);
    const Result r = Run({"a", "disk/arc.vma", "big.bin", "-m", "0", "-j", workers});
    ExpectOneLineError(r, "No space left on device");
    EXPECT_NE(r.err.find("arc.vma"), std::string::npos) << r.err;
    EXPECT_EQ(ReadAll(dir / "disk/arc.vma"), before);
    EXPECT_EQ(Names(dir / "disk"), (std::vector<std::string>{"arc.vma", "small.txt"}));
  }
}

TEST_F(Cli, AFileSizeLimitLeavesTheOldArchiveAsItWasAndNamesTheLimit) {
  WriteAll(dir / "small.txt", Text("small"));
  WriteAll(dir / "big.bin", RandomBytes(300000, 9));
  ASSERT_EQ(Run({"a", "arc.vma", "small.txt"}).status, 0);
  const Bytes before = ReadAll(dir / "arc.vma");
  // With SIGXFSZ ignored, a write past the limit is cut short and the next one fails.
  const Result r = Run({"a", "arc.vma", "big.bin", "-m", "0"}, "ulimit -c 0; ulimit -f 200; trap '' XFSZ;");
  ExpectOneLineError(r, "File too large");
  EXPECT_NE(r.err.find("arc.vma"), std::string::npos) << r.err;
  EXPECT_EQ(ReadAll(dir / "arc.vma"), before);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"arc.vma", "big.bin", "small.txt"}));
}

TEST_F(Cli, AnArchiveWithHardLinksIsReplacedUnderTheNamePackedIntoOnly) {
  WriteAll(dir / "one.txt", Text("one"));
  WriteAll(dir / "two.txt", Text("two"));
  ASSERT_EQ(Run({"a", "arc.vma", "one.txt"}).status, 0);
  fs::create_hard_link(dir / "arc.vma", dir / "other.vma");
  const Bytes before = ReadAll(dir / "arc.vma");
  const Result r = Run({"a", "arc.vma", "two.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("\"arc.vma\" was one of 2 names of one file (hard links): only this name has the new "
                       "archive; the other name keeps the old one"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadAll(dir / "other.vma"), before);
  EXPECT_EQ(ReadRaw(ReadAll(dir / "arc.vma")).entries.size(), 2u);
  EXPECT_EQ(fs::hard_link_count(dir / "arc.vma"), 1u);
}

TEST_F(Cli, AReadOnlyArchiveIsRefusedAndLeftAsItWas) {
  WriteAll(dir / "one.txt", Text("one"));
  ASSERT_EQ(Run({"a", "arc.vma", "one.txt"}).status, 0);
  chmod((dir / "arc.vma").c_str(), 0444);
  const Bytes before = ReadAll(dir / "arc.vma");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"a", "arc.vma", "one.txt"},
                                                std::vector<std::string>{"a", "-n", "arc.vma", "one.txt"}}) {
    ExpectOneLineError(Run(args), "Cannot pack into \"arc.vma\": it is read-only");
    EXPECT_EQ(ReadAll(dir / "arc.vma"), before);
  }
}

TEST_F(Cli, EmptyFoldersArePackedAsFolderEntriesAndComeBack) {
  WriteAll(dir / "src/file.txt", Text("file"));
  fs::create_directories(dir / "src/empty");
  fs::create_directories(dir / "src/sub/inner");
  fs::create_directories(dir / "alone");
  ASSERT_EQ(Run({"a", "f.vma", "src", "alone"}).status, 0);
  const RawArchive raw = ReadRaw(ReadAll(dir / "f.vma"));
  std::map<std::string, uint16_t> folders;
  for (const RawEntry& e : raw.entries) {
    if (!(e.attributes & faDirectory)) continue;
    folders[e.name] = e.attributes;
    EXPECT_EQ(e.expandedSize, 0) << e.name;
    EXPECT_EQ(e.compressedSize, 0) << e.name;
  }
  EXPECT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders.count("\\src\\empty") + folders.count("\\src\\sub\\inner") + folders.count("\\alone"), 3u);
  const Result extract = Run({"x", "f.vma", "-o", "out"});
  ASSERT_EQ(extract.status, 0) << extract.err;
  EXPECT_EQ(Names(dir / "out"), (std::vector<std::string>{"alone", "src", "src/empty", "src/file.txt", "src/sub",
                                                          "src/sub/inner"}));
  EXPECT_EQ(Run({"t", "f.vma"}).status, 0);
}

TEST_F(Cli, NamingOnlyEmptyFoldersPacksNothingAndWritesNoArchiveInEveryFormat) {
  fs::create_directories(dir / "empty");
  fs::create_directories(dir / "void");
  fs::create_directories(dir / "holder/inner");
  const struct {
    std::vector<std::string> args;  // the command line
    const char* says;               // the one line it gives
    const char* absent;             // the archive it must not write
  } cases[] = {
      {{"a", "e.vma", "empty"}, "Nothing to pack: \"empty\" is an empty folder", "e.vma"},
      {{"a", "e.vma", "empty", "void"}, "Nothing to pack: \"empty\", \"void\" are empty folders", "e.vma"},
      {{"a", "e.zip", "empty"}, "Nothing to pack: \"empty\" is an empty folder", "e.zip"},
      {{"a", "e.zip", "empty", "void"}, "Nothing to pack: \"empty\", \"void\" are empty folders", "e.zip"},
      {{"a", "e.lzh", "empty"}, "Nothing to pack: \"empty\" is an empty folder", "e.lzh"},
      {{"a", "e.lzh", "empty", "void"}, "Nothing to pack: \"empty\", \"void\" are empty folders", "e.lzh"},
      {{"/fi", "empty"}, "Nothing to pack: \"empty\" is an empty folder", "empty.vma"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const Result r = Run(c.args);
    ExpectOneLineError(r, c.says);
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(dir / c.absent));
  }
  WriteAll(dir / "one.txt", Text("one"));
  for (const std::string extension : {".vma", ".zip", ".lzh"}) {
    SCOPED_TRACE(extension);
    // An archive there stays as it was.
    const std::string kept = "kept" + extension;
    ASSERT_EQ(Run({"a", kept, "one.txt"}).status, 0);
    const Bytes before = ReadAll(dir / kept);
    EXPECT_EQ(Run({"a", kept, "empty"}).status, 1);
    EXPECT_EQ(ReadAll(dir / kept), before);
    // An empty folder inside the folder named is packed as a folder entry, and comes back.
    const std::string holder = "h" + extension;
    ASSERT_EQ(Run({"a", holder, "holder"}).status, 0);
    const fs::path out = dir / ("out" + extension);
    ASSERT_EQ(Run({"x", holder, "-o", out.string(), "-q"}).status, 0);
    EXPECT_EQ(Names(out), (std::vector<std::string>{"holder", "holder/inner"}));
    EXPECT_TRUE(fs::is_directory(out / "holder/inner"));
  }
  const std::vector<RawEntry> entries = ReadRaw(ReadAll(dir / "h.vma")).entries;
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "\\holder\\inner");
  EXPECT_TRUE(entries[0].attributes & faDirectory);
}

TEST_F(Cli, AFileThatCannotBeReadIsNamedAndSkippedAndTheRestPackedByAAndUInEveryFormat) {
  WriteAll(dir / "src/ok.txt", Text("ok"));
  WriteAll(dir / "src/secret.txt", Text("secret"));
  WriteAll(dir / "src/sub/more.txt", Text("more"));
  fs::create_directories(dir / "out");
  chmod((dir / "out").c_str(), 0777);
  // The tests run as root, who reads every file: the program then runs as another user (nobody),
  // for whom the file belongs to someone else and is readable by its owner alone.
  const bool root = geteuid() == 0;
  chmod((dir / "src/secret.txt").c_str(), root ? 0600 : 0);
  const std::string asAnotherUser = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  for (const std::string archive : {"out/u.vma", "out/u.zip", "out/u.lzh"}) {
    SCOPED_TRACE(archive);
    const Result r = Run({"a", archive, "src"}, asAnotherUser);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(CountLines(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("vellamix: warning: skipped \"src/secret.txt\""), std::string::npos) << r.err;
    const fs::path out = dir / ("x_" + fs::path(archive).extension().string().substr(1));
    const Result extracted = Run({"x", archive, "-o", out.string(), "-q"});
    EXPECT_EQ(extracted.status, 0) << extracted.err;
    EXPECT_EQ(Names(out), (std::vector<std::string>{"src", "src/ok.txt", "src/sub", "src/sub/more.txt"}));
    // u meets the same file as new to the archive: the same warning, and the same exit status.
    const Result updated = Run({"u", archive, "src"}, asAnotherUser);
    EXPECT_EQ(updated.status, 1) << updated.err;
    EXPECT_EQ(CountLines(updated.err), 1u) << updated.err;
    EXPECT_NE(updated.err.find("vellamix: warning: skipped \"src/secret.txt\""), std::string::npos) << updated.err;
  }
}

TEST_F(Cli, AnEntryWhoseNewFileCannotBeReadKeepsItsBytesWhenAOrUWouldReplaceItInEveryFormat) {
  WriteAll(dir / "src/ok.txt", Text("ok"));
  fs::create_directories(dir / "out");
  chmod((dir / "out").c_str(), 0777);
  const bool root = geteuid() == 0;  // as above: the program runs as nobody when the tests run as root
  const std::string asAnotherUser = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  for (const std::string archive : {"out/k.vma", "out/k.zip", "out/k.lzh"}) {
    SCOPED_TRACE(archive);
    WriteAll(dir / "src/secret.txt", Text("secret"));
    chmod((dir / "src/secret.txt").c_str(), 0644);
    ASSERT_EQ(Run({"a", archive, "src", "-q"}, asAnotherUser).status, 0);
    // The file changes and can no longer be read: the entry it would replace stays as it was.
    WriteAll(dir / "src/secret.txt", Text("a newer secret"));
    const fs::path secret = dir / "src/secret.txt";
    fs::last_write_time(secret, fs::last_write_time(secret) + std::chrono::seconds(10));  // newer for u too
    chmod((dir / "src/secret.txt").c_str(), root ? 0600 : 0);
    for (const char* verb : {"a", "u"}) {
      SCOPED_TRACE(verb);
      const Result r = Run({verb, archive, "src"}, asAnotherUser);
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_NE(r.err.find("skipped \"src/secret.txt\""), std::string::npos) << r.err;
      const Result printed = Run({"p", archive, "src/secret.txt"});
      EXPECT_EQ(printed.status, 0) << printed.err;
      EXPECT_EQ(printed.out, "secret");
    }
  }
}

// A listener that changes the file being packed once: when its entry starts (with one worker,
// after the file was found and before it is opened) or at the first progress it hears of (while
// the file is read).
class TChangingListener : public TRecordingListener {
 public:
  TChangingListener(bool atStart, std::function<void()> change) : atStart_(atStart), change_(std::move(change)) {}
  void EntryStarted(const TEntryFacts& entry) override {
    TRecordingListener::EntryStarted(entry);
    if (atStart_ && change_) std::exchange(change_, nullptr)();
  }
  void EntryProgress(int32_t percent) override {
    TRecordingListener::EntryProgress(percent);
    if (change_) std::exchange(change_, nullptr)();
  }

 private:
  bool atStart_;                  // the change comes when the entry starts, not at its first progress
  std::function<void()> change_;  // the change, until it is made
};

TEST_F(Cli, AZipOrLzhEntryKeepsTheBytesItsGrowingFileHadWhenFoundAndAShrinkingFileIsSkipped) {
  const fs::path file = dir / "changing.log";
  const Bytes found = TextLike(2000000);
  WriteAll(dir / "steady.txt", Text("steady"));
  for (const std::string archive : {"c.zip", "c.lzh"}) {
    SCOPED_TRACE(archive);
    TCommandLine line;
    line.Verb = TVerb::Add;
    line.Names = {file.string(), (dir / "steady.txt").string()};
    line.Workers = 1;  // the change comes while the file is packed, on this thread
    line.Quiet = true;

    for (const bool beforeOpened : {true, false}) {
      SCOPED_TRACE(beforeOpened ? "grown before it was opened" : "grown while it was read");
      WriteAll(file, found);
      TChangingListener growing(beforeOpened,
                                [&] { std::ofstream(file, std::ios::binary | std::ios::app) << "more lines\n"; });
      line.Archive = (dir / ("grown_" + archive)).string();
      fs::remove(line.Archive);
      EXPECT_EQ(AddToFormatArchive(line, *formats::FormatForName(line.Archive), growing), 1);
      ASSERT_EQ(growing.warnings.size(), 1u);
      EXPECT_NE(growing.warnings[0].find("\"" + file.string() + "\" grew while it was packed (2000000 bytes when found, "
                                         "2000011 after): its entry holds the first 2000000"),
                std::string::npos)
          << growing.warnings[0];
      const Result printed = Run({"p", "grown_" + archive, "changing.log"});
      EXPECT_EQ(printed.status, 0) << printed.err;
      EXPECT_EQ(Text(printed.out), found) << printed.out.size();
    }

    WriteAll(file, found);
    TChangingListener shrinking(false, [&] { fs::resize_file(file, 1000); });
    line.Archive = (dir / ("shrunk_" + archive)).string();
    EXPECT_EQ(AddToFormatArchive(line, *formats::FormatForName(line.Archive), shrinking), 1);
    ASSERT_EQ(shrinking.warnings.size(), 1u);
    EXPECT_NE(shrinking.warnings[0].find("skipped \"" + file.string() + "\": it shrank while it was packed"),
              std::string::npos)
        << shrinking.warnings[0];
    const Result listed = Run({"l", "shrunk_" + archive});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out.find("changing.log"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("steady.txt"), std::string::npos) << listed.out;
  }
}

TEST_F(Cli, FilesThatCannotBePackedAreNamedAndSkippedOrStopThePackWhenAsked) {
  WriteAll(dir / "src/A.txt", Text("upper"));
  WriteAll(dir / "src/a.txt", Text("lower"));            // a case-twin of A.txt
  WriteAll(dir / "src/aux.txt", Text("device"));         // a Windows device name
  WriteAll(dir / "src/dot.", Text("dot"));               // Windows drops the dot
  WriteAll(dir / "src/\xE6\x97\xA5.txt", Text("cjk"));   // outside Windows-1251
  WriteAll(dir / "src/ok.txt", Text("ok"));
  const Result stopped = Run({"a", "s.vma", "src", "--stop-on-error"});
  ExpectOneLineError(stopped, "Cannot pack \"src/a.txt\": its entry name \"\\src\\a.txt\" is that of \"src/A.txt\"");
  EXPECT_FALSE(fs::exists(dir / "s.vma"));

  const Result r = Run({"a", "s.vma", "src"});
  EXPECT_EQ(r.status, 1);
  for (const char* named : {"skipped \"src/a.txt\"", "skipped \"src/aux.txt\": \"AUX\" is a device name",
                            "skipped \"src/dot.\": a name ending in a dot", "skipped \"src/\xE6\x97\xA5.txt\""}) {
    EXPECT_NE(r.err.find(named), std::string::npos) << named << "\n" << r.err;
  }
  EXPECT_EQ(CountLines(r.err), 4u) << r.err;
  std::vector<std::string> names;
  for (const RawEntry& e : ReadRaw(ReadAll(dir / "s.vma")).entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"\\src\\A.txt", "\\src\\ok.txt"}));
}

TEST_F(Cli, AFileThatGrowsWhilePackedIsNamedAndKeepsTheBytesItHadWhenFound) {
  const fs::path file = dir / "growing.log";
  WriteAll(file, TextLike(4000000));
  std::atomic<bool> packing{true};
  std::atomic<int> appended{0};
  std::thread writer([&] {
    while (packing) {
      std::ofstream(file, std::ios::binary | std::ios::app) << 'x';
      ++appended;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  while (appended == 0) std::this_thread::yield();
  TRecordingListener listener;
  TPackTarget target((dir / "g.vma").string(), false);
  const TPackOutcome outcome = PackFiles(target, CollectNamed(file.string(), listener), {.Workers = 1}, listener);
  packing = false;
  writer.join();
  EXPECT_EQ(outcome.Packed, 1);
  EXPECT_EQ(outcome.Changed, 1);
  ASSERT_EQ(listener.warnings.size(), 1u);
  EXPECT_NE(listener.warnings[0].find("\"" + file.string() + "\" grew while it was packed"), std::string::npos)
      << listener.warnings[0];
  const RawEntry entry = ReadRaw(ReadAll(dir / "g.vma")).entries.at(0);
  EXPECT_GE(entry.expandedSize, 4000000);
  EXPECT_LT(entry.expandedSize, static_cast<int32_t>(fs::file_size(file)));
  EXPECT_EQ(Run({"t", "g.vma"}).status, 0);
}

TEST_F(Cli, PackingTheCurrentFolderNamesTheArchiveAfterIt) {
  WriteAll(dir / "project/main.c", Text("int main(void) { return 0; }\n"));
  const Result r = Run({"/fi", "."}, "cd project &&");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "project.vma"));
  EXPECT_FALSE(fs::exists(dir / "project/..vma"));
  std::vector<std::string> names;
  for (const RawEntry& e : ReadRaw(ReadAll(dir / "project.vma")).entries) names.push_back(e.name);
  EXPECT_EQ(names, std::vector<std::string>{"\\main.c"});
}

}  // namespace
