// Packing with the vellamix program: adding to an archive keeps what it held, only an archive (or
// an empty file, or nothing) is packed into, the archive is never packed into itself, a key locks
// every entry written, names that could not be extracted are refused, what a folder walk leaves
// out is said, and replacing an archive puts a new file in its place (keeping its permissions and
// a link named as the archive), under the name packed into only when it has hard links.
#include <sys/socket.h>
#include <sys/un.h>

#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

// Names come back in archive order, so the comparisons below also check where a kept or replaced
// entry sits.
std::vector<std::string> EntryNames(const RawArchive& a) {
  std::vector<std::string> names;
  for (const RawEntry& e : a.entries) names.push_back(e.name);
  return names;
}

// The bytes of one entry as it lies in the archive: record, name and stored data.
Bytes EntryBytes(const Bytes& archive, const RawEntry& e) {
  // The range is half-open, from recordOffset up to dataOffset + compressedSize, with unsigned
  // offsets cast for iterator arithmetic. For example, a record at 100 with data at 140 and 60
  // stored bytes gives bytes 100 to 199.
  return Bytes(archive.begin() + static_cast<long>(e.recordOffset),
               archive.begin() + static_cast<long>(e.dataOffset) + e.compressedSize);
}

// Every way of naming the target archive as a file to pack is refused with one line: its own name,
// a symlink, a hard link, a "./" path, and a fresh pack with -n. A non-archive target is refused
// the same way. The files and the folder listing must stay byte for byte as they were.
TEST_F(Cli, TheArchiveNamedAsAFileToPackIsRefusedBeforeAnythingIsTouched) {
  WriteAll(dir / "n.txt", Text("notes\n"));
  WriteAll(dir / "a.txt", TextLike(3000));
  // The archive must exist first so that the symlink and the hard link have something real to lead
  // to.
  ASSERT_EQ(Run({"a", "x.vma", "a.txt"}).status, 0);
  fs::create_symlink("x.vma", dir / "link.vma");
  fs::create_hard_link(dir / "x.vma", dir / "hard.vma");
  // This snapshot is taken once and checked after every refusal, so a run that left a stray or
  // partly written file behind would fail.
  const std::vector<std::string> before = Names(dir);
  const Bytes archive = ReadAll(dir / "x.vma");
  // args[2] only labels a failing case. In the link.vma case it is a.txt, which is accepted; the
  // offending name comes after it.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"a", "n.txt", "n.txt"}, "Cannot pack into \"n.txt\": \"n.txt\" is not an archive"},
      {{"a", "x.vma", "x.vma"}, "Cannot pack \"x.vma\" into \"x.vma\": it is that archive itself"},
      {{"a", "x.vma", "a.txt", "link.vma"}, "Cannot pack \"link.vma\" into \"x.vma\": it is that archive itself"},
      {{"a", "x.vma", "hard.vma"}, "Cannot pack \"hard.vma\" into \"x.vma\": it is that archive itself"},
      {{"a", "link.vma", "./x.vma"}, "Cannot pack \"./x.vma\" into \"link.vma\": it is that archive itself"},
      {{"a", "-n", "x.vma", "x.vma"}, "it is that archive itself"},
  };
  // Each case must fail before the archive or n.txt is opened for writing, since their bytes are
  // compared unchanged after every run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2]);
    ExpectOneLineError(Run(c.args), c.says);
    EXPECT_EQ(ReadAll(dir / "n.txt"), Text("notes\n"));
    EXPECT_EQ(ReadAll(dir / "x.vma"), archive);
    EXPECT_EQ(Names(dir), before);
  }
  // Inside a packed folder the archive is simply left out.
  fs::create_directory(dir / "src");
  WriteAll(dir / "src/f.txt", Text("f"));
  // The second run walks src while src/in.vma already exists inside it. It must leave that file
  // out without a warning or a failure.
  ASSERT_EQ(Run({"a", "src/in.vma", "src"}).status, 0);
  ASSERT_EQ(Run({"a", "src/in.vma", "src"}).status, 0);
  // Entry names start with a backslash and use backslashes between folders, whatever the host
  // separator is.
  EXPECT_EQ(EntryNames(ReadRaw(ReadAll(dir / "src/in.vma"))), std::vector<std::string>{"\\src\\f.txt"});
}

// Adding to an archive copies its held entries raw and keeps its comment unless -c is given. A new
// entry whose name matches a held one drops that entry, and -n starts from nothing.
TEST_F(Cli, AddingKeepsWhatTheArchiveHeldAndReplacesEntriesOfTheSameName) {
  WriteAll(dir / "a.txt", TextLike(20000));
  WriteAll(dir / "b.txt", Text("bee"));
  WriteAll(dir / "new/A.TXT", Text("the new a"));
  // The first archive is made with key 7, method 2 and a comment, so the check below can show
  // these settings survive the copy.
  ASSERT_EQ(Run({"a", "x.vma", "a.txt", "-k", "7", "-m", "2", "-c", "first comment"}).status, 0);
  const Bytes first = ReadAll(dir / "x.vma");

  const Result add = Run({"a", "x.vma", "b.txt"});
  ASSERT_EQ(add.status, 0) << add.err;
  // The message counts the files packed this run apart from the entries carried over from the old
  // archive.
  EXPECT_EQ(add.out, "Packed 1 file into \"x.vma\", keeping 1 entry it held\n");
  const Bytes second = ReadAll(dir / "x.vma");
  const RawArchive a = ReadRaw(second);
  EXPECT_EQ(EntryNames(a), (std::vector<std::string>{"\\a.txt", "\\b.txt"}));
  // The kept entry is copied as it was stored: locked, scrambled, not packed again.
  EXPECT_EQ(EntryBytes(second, a.entries[0]), EntryBytes(first, ReadRaw(first).entries[0]));
  // No -c was given on the add, so the header keeps the first comment.
  EXPECT_EQ(a.header.comment, "first comment");
  // totalSize adds the original sizes of both entries: 20000 for a.txt plus 3 for b.txt gives
  // 20003.
  EXPECT_EQ(a.header.totalSize, 20000 + 3);
  // The copied entry still opens with key 7 and gives back the original text.
  EXPECT_EQ(Text(Run({"p", "x.vma", "a.txt", "-k", "7"}).out), TextLike(20000));

  // A new entry replaces the held one of the same name, letters A-Z compared without case.
  ASSERT_EQ(Run({"a", "x.vma", "new/A.TXT", "-c", "second"}).status, 0);
  const RawArchive replaced = ReadRaw(ReadAll(dir / "x.vma"));
  EXPECT_EQ(EntryNames(replaced), (std::vector<std::string>{"\\b.txt", "\\A.TXT"}));
  EXPECT_EQ(replaced.header.comment, "second");
  // The lookup by "a.txt" finds \A.TXT. No key is needed because the new entry was packed without
  // -k.
  EXPECT_EQ(Run({"p", "x.vma", "a.txt"}).out, "the new a");
  EXPECT_EQ(Run({"t", "x.vma"}).status, 0);

  // Made afresh, it holds the new entries only.
  ASSERT_EQ(Run({"a", "-n", "x.vma", "a.txt"}).status, 0);
  EXPECT_EQ(EntryNames(ReadRaw(ReadAll(dir / "x.vma"))), std::vector<std::string>{"\\a.txt"});
}

// A pack target may only be an existing archive, an empty file or a missing name. Text, a folder,
// a truncated archive and a dangling link are refused, with a reason in the error, and -n does not
// make a text file acceptable.
TEST_F(Cli, OnlyAnArchiveAnEmptyFileOrNothingIsPackedInto) {
  WriteAll(dir / "f.txt", TextLike(1000));
  WriteAll(dir / "two.txt", Text("two"));
  ASSERT_EQ(Run({"a", "whole.vma", "f.txt", "two.txt"}).status, 0);
  Bytes cut = ReadAll(dir / "whole.vma");
  // Cutting at the second entry's record leaves a whole first entry and nothing after it. Read as
  // an archive it is "cut short", but -n may overwrite it.
  cut.resize(ReadRaw(cut).entries.at(1).recordOffset);  // cut at an entry boundary
  const struct {
    const char* target;
    std::function<void(const fs::path&)> make;
    bool fresh;
    const char* refusal;  // nullptr: packed into
  } cases[] = {
      {"notes.txt", [](const fs::path& p) { WriteAll(p, Text("my notes")); }, false, "is not an archive"},
      {"notes.txt", [](const fs::path& p) { WriteAll(p, Text("my notes")); }, true, "is not an archive"},
      {"tiny.txt", [](const fs::path& p) { WriteAll(p, Text("x")); }, false, "is not an archive"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, false, "it is a folder"},
      {"cut.vma", [&](const fs::path& p) { WriteAll(p, cut); }, false, "cut short"},
      {"cut.vma", [&](const fs::path& p) { WriteAll(p, cut); }, true, nullptr},
      {"dangling.vma", [](const fs::path& p) { fs::create_symlink("nowhere.vma", p); }, false, "a link to nothing"},
      {"empty.vma", [](const fs::path& p) { WriteAll(p, {}); }, false, nullptr},
      {"new.vma", [](const fs::path&) {}, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target) + (c.fresh ? " -n" : ""));
    const fs::path target = dir / c.target;
    // Some targets occur twice, so whatever the previous case left under the same name is cleared
    // first.
    fs::remove_all(target);
    c.make(target);
    // Only a regular file has bytes to compare. The folder, the dangling link and the missing name
    // get an empty snapshot that is never checked.
    const Bytes before = fs::is_regular_file(target) ? ReadAll(target) : Bytes{};
    std::vector<std::string> args = {"a", c.target, "f.txt"};
    if (c.fresh) args.push_back("-n");
    const Result r = Run(args);
    if (c.refusal != nullptr) {
      // Every refusal begins with the same prefix naming the target, and the reason follows it.
      ExpectOneLineError(r, std::string("Cannot pack into \"") + c.target + "\": ");
      EXPECT_NE(r.err.find(c.refusal), std::string::npos) << r.err;
      if (fs::is_regular_file(target)) {
        EXPECT_EQ(ReadAll(target), before);
      }
    } else {
      EXPECT_EQ(r.status, 0) << r.err;
      // This holds for the -n rewrite of the cut archive too: its one held entry is gone and only
      // f.txt remains.
      EXPECT_EQ(EntryNames(ReadRaw(ReadAll(target))), std::vector<std::string>{"\\f.txt"});
    }
  }
  // The folder command keeps to the same rule.
  fs::create_directory(dir / "src");
  WriteAll(dir / "src.vma", Text("not an archive"));
  // Going by the expected message, the folder command packs src into src.vma. It refuses a src.vma
  // that is not an archive and leaves its text as it was.
  ExpectOneLineError(Run({"/fi", "src"}), "Cannot pack into \"src.vma\"");
  EXPECT_EQ(ReadAll(dir / "src.vma"), Text("not an archive"));
}

// With a key, every method (0, 1, 2 and 4) yields entries with key mode 2 and a non-zero method.
// The stored bytes differ from the input, even for data that cannot shrink.
TEST_F(Cli, AKeyLocksEveryEntryThePackWritesWhateverItsMethod) {
  const Bytes text = TextLike(30000);
  const Bytes noise = RandomBytes(20000, 11);  // no method makes it smaller
  WriteAll(dir / "text.txt", text);
  WriteAll(dir / "noise.bin", noise);
  for (const char* method : {"0", "1", "2", "4"}) {
    SCOPED_TRACE(method);
    const Result pack = Run({"a", "-n", "arc.vma", "text.txt", "noise.bin", "-k", "1234567", "-m", method});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(pack.err, "");
    const Bytes archive = ReadAll(dir / "arc.vma");
    const RawArchive a = ReadRaw(archive);
    ASSERT_EQ(a.entries.size(), 2u);
    for (const RawEntry& e : a.entries) {
      // Even "-m 0" never leaves an entry with method 0 once a key is given.
      EXPECT_EQ(e.keyMode, 2) << e.name;
      EXPECT_NE(e.method, 0) << e.name;
    }
    // Entry 1 is noise.bin. It cannot be compressed, so if it matched the input it would be lying
    // in the archive as plain bytes.
    EXPECT_NE(StoredData(archive, a.entries[1]), noise) << "the data lies scrambled";
    for (const char* name : {"text.txt", "noise.bin"}) {
      // Without the key the entry is refused with one line; with it, the bytes come back exactly.
      ExpectOneLineError(Run({"p", "arc.vma", name}), "locked: give its key with -k");
      EXPECT_EQ(Text(Run({"p", "arc.vma", name, "-k", "1234567"}).out), ReadAll(dir / name));
    }
  }
}

// Each name is one that extraction could not recreate. The shown form escapes control characters
// as \x followed by two uppercase hex digits. The same reason appears whether the pack is stopped
// or the file is skipped.
TEST_F(Cli, NamesThatCouldNotBeExtractedAreRefusedWhenPacking) {
  const struct {
    std::string name;
    const char* shown;  // as the message shows it
    const char* says;
  } names[] = {
      {"a:b", "a:b", "its name holds \":\""},
      {"tab\there", "tab\\x09here", "its name holds a control character"},
      {"esc\x1b[31m", "esc\\x1B[31m", "its name holds a control character"},
      {"back\\slash", "back\\slash", "its name holds a backslash"},
      {"日本", "日本", "its name has characters outside Windows-1251"},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.shown);
    // src is rebuilt for each name so that only one bad file is present at a time.
    fs::remove_all(dir / "src");
    WriteAll(dir / "src/fine.txt", Text("fine"));
    WriteAll(dir / "src" / n.name, Text("data"));
    // The bad file is met once through the folder walk and once named directly. Both paths report
    // it as "src/" followed by its name.
    for (const std::string& packed : {std::string("src"), "src/" + n.name}) {
      // Asked to stop at the first, the pack is refused before anything is written.
      ExpectOneLineError(Run({"a", "arc.vma", packed, "--stop-on-error"}),
                         std::string("Cannot pack \"src/") + n.shown + "\": " + n.says);
      // Stopping at the first error must leave no archive at all, not even an empty one.
      EXPECT_FALSE(fs::exists(dir / "arc.vma"));
      // Otherwise the file is named and skipped, and the rest is packed.
      const Result skipped = Run({"a", "arc.vma", packed});
      // A skipped name makes the exit status 1, with exactly one line about it on stderr.
      EXPECT_EQ(skipped.status, 1);
      EXPECT_EQ(CountLines(skipped.err), 1u) << skipped.err;
      EXPECT_NE(skipped.err.find(std::string("skipped \"src/") + n.shown + "\": " + n.says), std::string::npos)
          << skipped.err;
      std::vector<std::string> expected;
      // Packed alone, the bad file leaves the archive with no entries, yet the archive is still
      // written. It is removed afterwards so the next stop-on-error check starts without one.
      if (packed == "src") expected.push_back("\\src\\fine.txt");
      EXPECT_EQ(EntryNames(ReadRaw(ReadAll(dir / "arc.vma"))), expected);
      // Removing the archive matters: otherwise the next run would add to it, not make it new.
      fs::remove(dir / "arc.vma");
    }
  }
}

// Two files map to one entry name, either through case (A.txt and a.txt in d) or because both were
// named directly as a.txt. With --stop-on-error the pack is refused. Otherwise the later file is
// skipped and the earlier one is kept.
TEST_F(Cli, ASecondFileWithTheEntryNameOfAnEarlierOneIsSkippedOrRefusesThePackWhenAsked) {
  WriteAll(dir / "d/A.txt", Text("upper"));
  WriteAll(dir / "d/a.txt", Text("lower"));
  WriteAll(dir / "e/a.txt", Text("other"));
  ExpectOneLineError(Run({"a", "arc.vma", "d", "--stop-on-error"}),
                     "Cannot pack \"d/a.txt\": its entry name \"\\d\\a.txt\" is that of \"d/A.txt\"");
  ExpectOneLineError(Run({"a", "arc.vma", "d/a.txt", "e/a.txt", "--stop-on-error"}),
                     "Cannot pack \"e/a.txt\": its entry name \"\\a.txt\" is that of \"d/a.txt\"");
  // Neither refused run may leave an archive behind.
  EXPECT_FALSE(fs::exists(dir / "arc.vma"));
  // Named in this order, d/a.txt comes first, so e/a.txt is the one skipped.
  const Result skipped = Run({"a", "arc.vma", "d/a.txt", "e/a.txt"});
  EXPECT_EQ(skipped.status, 1);
  EXPECT_NE(skipped.err.find("skipped \"e/a.txt\": its entry name \"\\a.txt\" is that of \"d/a.txt\""),
            std::string::npos)
      << skipped.err;
  const Bytes archive = ReadAll(dir / "arc.vma");
  const RawArchive raw = ReadRaw(archive);
  ASSERT_EQ(EntryNames(raw), std::vector<std::string>{"\\a.txt"});
  EXPECT_EQ(StoredData(archive, raw.entries[0]), Text("lower"));  // the first one named, stored as it is
}

TEST_F(Cli, NamesAsLongAsTheFileSystemAllowsPackAndExtract) {
  // The name is 251 characters plus ".txt", 255 bytes in all. The archive name is built the same
  // way.
  const std::string longName = std::string(251, 'n') + ".txt";   // 255 bytes
  const std::string longArchive = std::string(251, 'v') + ".vma";
  std::string cyrillic;
  // Each ж is two bytes in UTF-8, so 127 of them make 254 bytes.
  for (int i = 0; i < 127; ++i) cyrillic += "ж";                  // 254 bytes in UTF-8
  WriteAll(dir / longName, Text("long"));
  WriteAll(dir / cyrillic, Text("cyrillic"));
  const Result pack = Run({"a", longArchive, longName, cyrillic});
  ASSERT_EQ(pack.status, 0) << pack.err;
  // The second run replaces an archive whose name is already at 255 bytes.
  ASSERT_EQ(Run({"a", longArchive, longName}).status, 0);  // replaces the archive of that name
  const Result extract = Run({"x", longArchive, "-o", "out"});
  ASSERT_EQ(extract.status, 0) << extract.err;
  // Both files come back under their full names and hold their own contents.
  EXPECT_EQ(Tree(dir / "out"), (std::map<std::string, Bytes>{{longName, Text("long")}, {cyrillic, Text("cyrillic")}}));
}

// Replacing plain.vma keeps its 0640 mode. Adding through link.vma leaves the link in place and
// updates its target. hard.vma becomes a new file with one link, while other-name.vma still holds
// the old archive.
TEST_F(Cli, ReplacingAnArchiveKeepsItsPermissionsAndItsLink) {
  WriteAll(dir / "one.txt", Text("one"));
  WriteAll(dir / "two.txt", Text("two"));
  fs::create_directory(dir / "real");
  for (const char* archive : {"plain.vma", "real/linked.vma", "hard.vma"})
    ASSERT_EQ(Run({"a", archive, "one.txt"}).status, 0) << archive;
  // This mode is not the default for a new file, so the check afterwards shows it was carried
  // over.
  chmod((dir / "plain.vma").c_str(), 0640);
  // The link is relative, so it resolves inside dir.
  fs::create_symlink("real/linked.vma", dir / "link.vma");
  // After this hard.vma has two links, which sends it down the hard-link path.
  fs::create_hard_link(dir / "hard.vma", dir / "other-name.vma");
  struct stat hardBefore;
  ASSERT_EQ(stat((dir / "hard.vma").c_str(), &hardBefore), 0);

  // Each name gets two.txt added to the archive it reaches.
  for (const char* archive : {"plain.vma", "link.vma", "hard.vma"}) {
    const Result r = Run({"a", archive, "two.txt"});
    ASSERT_EQ(r.status, 0) << archive << ": " << r.err;
  }
  struct stat plain, hard;
  ASSERT_EQ(stat((dir / "plain.vma").c_str(), &plain), 0);
  EXPECT_EQ(plain.st_mode & 07777, 0640u);
  // The link is still a link, and the new archive lies under its target.
  EXPECT_TRUE(fs::is_symlink(dir / "link.vma"));
  EXPECT_EQ(EntryNames(ReadRaw(ReadAll(dir / "real/linked.vma"))), (std::vector<std::string>{"\\one.txt", "\\two.txt"}));
  // An archive with hard links is replaced under the name packed into; its other name keeps the
  // old archive (cli_no_loss_test.cpp has the message).
  ASSERT_EQ(stat((dir / "hard.vma").c_str(), &hard), 0);
  // A different inode with a single link shows that hard.vma now names a new file. The old inode
  // lives on only as other-name.vma.
  EXPECT_NE(hard.st_ino, hardBefore.st_ino);
  EXPECT_EQ(hard.st_nlink, 1u);
  EXPECT_EQ(EntryNames(ReadRaw(ReadAll(dir / "hard.vma"))), (std::vector<std::string>{"\\one.txt", "\\two.txt"}));
  EXPECT_EQ(EntryNames(ReadRaw(ReadAll(dir / "other-name.vma"))), (std::vector<std::string>{"\\one.txt"}));
  // Only the archive is left in real/, so nothing extra remains beside the link's target.
  EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"linked.vma"});
}

// An archive with one name is replaced by a new file renamed over it, never rewritten in place:
// a reader that opened it before goes on reading the old archive whole, and the name leads to
// another file.
TEST_F(Cli, AddingPutsANewFileInPlaceOfTheArchiveAndAnEarlierReaderKeepsTheOld) {
  WriteAll(dir / "one.txt", TextLike(20000));
  WriteAll(dir / "two.txt", Text("two"));
  ASSERT_EQ(Run({"a", "arc.vma", "one.txt"}).status, 0);
  const Bytes before = ReadAll(dir / "arc.vma");
  struct stat statusBefore;
  ASSERT_EQ(stat((dir / "arc.vma").c_str(), &statusBefore), 0);
  // A single link keeps this on the plain replace path, not the hard-link one.
  ASSERT_EQ(statusBefore.st_nlink, 1u);
  // The stream is opened before the add, so it holds the old file.
  std::ifstream earlierReader(dir / "arc.vma", std::ios::binary);
  ASSERT_TRUE(earlierReader.is_open());

  const Result r = Run({"a", "arc.vma", "two.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  struct stat statusAfter;
  ASSERT_EQ(stat((dir / "arc.vma").c_str(), &statusAfter), 0);
  // A new inode under the same name shows the archive was replaced, not rewritten in place.
  EXPECT_NE(statusAfter.st_ino, statusBefore.st_ino);
  // Reading through the earlier stream after the add still gives every old byte.
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(earlierReader), {}), before);
  EXPECT_EQ(EntryNames(ReadRaw(ReadAll(dir / "arc.vma"))), (std::vector<std::string>{"\\one.txt", "\\two.txt"}));
  // Only these three names remain, so the replacement left no other file in the folder.
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"arc.vma", "one.txt", "two.txt"}));
}

// Walking src packs the regular file and follows the link to a file. It skips a fifo, a socket, a
// link to a folder, a dangling link and a self-loop, with one warning each. The exit status stays
// 0, unlike a skipped name, which gives 1.
TEST_F(Cli, WhatAFolderWalkLeavesOutIsSaidAndLinksToFilesAreFollowed) {
  WriteAll(dir / "src/file.txt", Text("file"));
  WriteAll(dir / "outside.txt", Text("outside"));
  WriteAll(dir / "outdir/lost.txt", Text("lost"));
  ASSERT_EQ(mkfifo((dir / "src/fifo").c_str(), 0644), 0);
  // Binding a Unix socket at src/sock creates a socket file there. Closing the descriptor leaves
  // that file on disk.
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir / "src/sock").string();
  // sun_path has a fixed size, and the zero-initialised address needs a byte left after the path
  // to end it.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(sock);
  fs::create_symlink("../outside.txt", dir / "src/link-to-file");
  fs::create_symlink("../outdir", dir / "src/link-to-folder");
  fs::create_symlink("nowhere", dir / "src/dangling");
  // "loop" is relative to src and names the link itself, so resolving it never ends.
  fs::create_symlink("loop", dir / "src/loop");

  const Result r = Run({"a", "arc.vma", "src"});
  EXPECT_EQ(r.status, 0) << r.err;
  // stderr must equal this text exactly: these lines in this order, sorted by path, and nothing
  // else.
  const char* said[] = {
      "vellamix: warning: skipped \"src/dangling\": a link to nothing\n",
      "vellamix: warning: skipped \"src/fifo\": a named pipe\n",
      "vellamix: warning: skipped \"src/link-to-folder\": a link to a folder (links to folders are not followed)\n",
      "vellamix: warning: skipped \"src/loop\": a loop of links\n",
      "vellamix: warning: skipped \"src/sock\": a socket\n",
  };
  std::string expected;
  for (const char* line : said) expected += line;
  EXPECT_EQ(r.err, expected);
  // The followed link is stored under its own name. outdir/lost.txt is absent because the folder
  // link was not entered.
  EXPECT_EQ(EntryNames(ReadRaw(ReadAll(dir / "arc.vma"))),
            (std::vector<std::string>{"\\src\\file.txt", "\\src\\link-to-file"}));
  // Reading the link's entry gives the bytes of the file it led to.
  EXPECT_EQ(Run({"p", "arc.vma", "src/link-to-file"}).out, "outside");
}

TEST_F(Cli, ACommentThatFillsItsFieldIsKeptWhole) {
  std::string comment;
  for (int i = 0; i < 255; ++i) comment += "ё";  // 255 characters of Windows-1251, 510 bytes of UTF-8
  WriteAll(dir / "f.txt", Text("f"));
  ASSERT_EQ(Run({"a", "arc.vma", "f.txt", "-c", comment}).status, 0);
  // Each of the 255 characters takes one byte in the header, so the field holds 255 equal bytes
  // and nothing is cut.
  EXPECT_EQ(ReadRaw(ReadAll(dir / "arc.vma")).header.comment, std::string(255, '\xB8'));
  // The l command turns the field back into the full UTF-8 text.
  EXPECT_NE(Run({"l", "arc.vma"}).out.find("Comment: " + comment + "\n"), std::string::npos);
}

}  // namespace
