// Choosing entries on the command line (names, patterns, -x) for l, t, x and p; deleting (d) and
// updating (u) entries; and the listing for people (columns that line up, a total line) and for
// programs (--json), with the test's summary line.
#include <regex>

#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

// Fixture for choosing entries: it packs a fixed sample tree and reads back the names the archive
// stores.
class Choosing : public Cli {
 protected:
  // arc.vma: a.txt, b.bin, Папка/файл.txt, sub/c.txt, sub/deep/d.bin, packed with a.
  void PackSample() {
    // The five sample files mix text and random bytes, a Cyrillic folder and a two-level
    // subfolder, so patterns can be tested at several depths and against a non-ASCII name.
    WriteAll(dir / "a.txt", TextLike(3000));
    WriteAll(dir / "b.bin", RandomBytes(2000, 3));
    WriteAll(dir / "Папка/файл.txt", Text("привет"));
    WriteAll(dir / "sub/c.txt", TextLike(500));
    WriteAll(dir / "sub/deep/d.bin", RandomBytes(700, 4));
    // Folders named on the command line are packed with everything under them, so this one run
    // covers all five files.
    const Result packed = Run({"a", "arc.vma", "a.txt", "b.bin", "Папка", "sub"});
    ASSERT_EQ(packed.status, 0) << packed.err;
  }
  // Reads the names straight from the bytes on disk, in archive order and in the stored form
  // (leading backslash, backslash separators), without going through the program.
  std::vector<std::string> EntryNames() const {
    std::vector<std::string> names;
    for (const RawEntry& e : ReadRaw(ReadAll(dir / "arc.vma")).entries) names.push_back(e.name);
    return names;
  }
};

TEST_F(Choosing, ReadVerbsTakeNamesAndPatternsAndNameThoseThatMatchNothing) {
  PackSample();
  const Result x = Run({"x", "arc.vma", "-o", "out", "**/*.txt", "nothing*", "-x", "sub/**"});
  EXPECT_EQ(x.status, 1);
  EXPECT_EQ(x.err, "vellamix: No entry matches \"nothing*\" in \"arc.vma\"\n");
  EXPECT_EQ(Tree(dir / "out"),
            (std::map<std::string, Bytes>{{"a.txt", TextLike(3000)}, {"Папка/файл.txt", Text("привет")}}));

  // Names match without regard to case, Cyrillic included, and a folder name such as "SUB" takes
  // everything under it.
  const Result folder = Run({"x", "arc.vma", "-o", "folder", "SUB", "папка/ФАЙЛ.TXT"});
  EXPECT_EQ(folder.status, 0) << folder.err;
  EXPECT_EQ(Tree(dir / "folder"), (std::map<std::string, Bytes>{{"sub/c.txt", TextLike(500)},
                                                                {"sub/deep/d.bin", RandomBytes(700, 4)},
                                                                {"Папка/файл.txt", Text("привет")}}));

  // A backslash separates folders as a slash does. "*.bin" takes b.bin and "sub\\deep" takes
  // d.bin, which makes the 2 entries tested.
  const Result t = Run({"t", "arc.vma", "*.bin", "sub\\deep"});
  EXPECT_EQ(t.status, 0) << t.err;
  EXPECT_EQ(t.out, "All 2 entries OK\n");

  // A leading slash is allowed. The matching entry is still printed to standard output before the
  // unmatched name is reported.
  const Result p = Run({"p", "arc.vma", "ghost", "/ПАПКА/*"});
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.out, "привет");
  EXPECT_EQ(p.err, "vellamix: No entry matches \"ghost\" in \"arc.vma\"\n");

  // The exclusion removes sub/deep/d.bin from what "sub" chose, leaving one row and the count "1
  // entry".
  const Result l = Run({"l", "arc.vma", "sub", "-x", "**/*.bin"});
  EXPECT_EQ(l.status, 0) << l.err;
  EXPECT_NE(l.out.find("\\sub\\c.txt\n"), std::string::npos) << l.out;
  EXPECT_EQ(l.out.find("d.bin"), std::string::npos) << l.out;
  EXPECT_NE(l.out.find("1 entry\n"), std::string::npos) << l.out;

  // An empty string, a lone slash and two backslashes all reduce to no name at all, and each is
  // refused with the same one-line error.
  for (const char* empty : {"", "/", "\\\\"}) ExpectOneLineError(Run({"d", "arc.vma", empty}), "An empty name");
}

TEST_F(Choosing, DeleteRemovesWhatMatchesAndCopiesTheRestAsStored) {
  PackSample();
  const Bytes before = ReadAll(dir / "arc.vma");
  // Nothing matching: named, the archive untouched to the byte, exit status 1.
  const Result none = Run({"d", "arc.vma", "*.doc", "ghost"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(CountLines(none.err), 2u) << none.err;
  EXPECT_NE(none.err.find("No entry matches \"*.doc\""), std::string::npos) << none.err;
  EXPECT_EQ(ReadAll(dir / "arc.vma"), before);

  // The uppercase extension still matches, and ** takes both the top-level b.bin and the deep
  // d.bin.
  const Result d = Run({"d", "arc.vma", "**/*.BIN"});
  EXPECT_EQ(d.status, 0) << d.err;
  EXPECT_NE(d.out.find("Deleted 2 entries"), std::string::npos) << d.out;
  // What remains is a.txt, the Cyrillic file in its stored byte form, and sub/c.txt, in their
  // original order.
  EXPECT_EQ(EntryNames(), (std::vector<std::string>{"\\a.txt", "\\\xCF\xE0\xEF\xEA\xE0\\\xF4\xE0\xE9\xEB.txt",
                                                    "\\sub\\c.txt"}));
  const RawArchive was = ReadRaw(before), now = ReadRaw(ReadAll(dir / "arc.vma"));
  const Bytes after = ReadAll(dir / "arc.vma");
  // For each kept entry, its stored bytes must equal the bytes it had before the deletion; the
  // matching is done by name.
  for (const RawEntry& e : now.entries)
    for (const RawEntry& old : was.entries) {
      if (old.name == e.name) {
        EXPECT_EQ(StoredData(after, e), StoredData(before, old)) << e.name;
      }
    }
  // The rewritten archive must still pass the program's own test.
  EXPECT_EQ(Run({"t", "arc.vma"}).status, 0);

  // Some matching, some not: the matches go, the rest is named, exit status 1.
  const Result mixed = Run({"d", "arc.vma", "sub", "ghost"});
  EXPECT_EQ(mixed.status, 1);
  // "sub" removed sub/c.txt even though "ghost" failed, leaving a.txt and the Cyrillic file.
  EXPECT_EQ(EntryNames().size(), 2u);
  ExpectOneLineError(Run({"d", "arc.vma"}), "Which entries?");
}

TEST_F(Choosing, UpdateTakesNewAndNewerFilesAndLeavesTheRest) {
  // Sets both the access and the modification time of a file in the test folder to the given
  // second.
  const auto setTime = [&](const char* name, std::time_t when) {
    const struct utimbuf times{when, when};
    utime((dir / name).c_str(), &times);
  };
  // A fixed packing time, so that the later edits can be dated 100 seconds before and after it.
  const std::time_t packed = 1600000000;
  WriteAll(dir / "old.txt", Text("packed old"));
  WriteAll(dir / "new.txt", Text("packed new"));
  setTime("old.txt", packed);
  setTime("new.txt", packed);
  ASSERT_EQ(Run({"a", "arc.vma", "old.txt", "new.txt"}).status, 0);
  const Bytes before = ReadAll(dir / "arc.vma");
  EXPECT_EQ(Run({"u", "arc.vma", "old.txt", "new.txt"}).status, 0);
  // An update that finds nothing newer must not rewrite the archive at all; this is checked byte
  // for byte.
  EXPECT_EQ(ReadAll(dir / "arc.vma"), before) << "nothing newer: the archive stays as it was";

  WriteAll(dir / "old.txt", Text("an older edit"));
  // old.txt is edited but dated before the packed copy, so the update keeps the old contents;
  // new.txt is dated after it and is replaced.
  setTime("old.txt", packed - 100);
  WriteAll(dir / "new.txt", Text("a newer edit"));
  setTime("new.txt", packed + 100);
  WriteAll(dir / "added.txt", Text("added"));
  const Result u = Run({"u", "arc.vma", "old.txt", "new.txt", "added.txt"});
  EXPECT_EQ(u.status, 0) << u.err;
  // The two files packed are the newer new.txt and the added added.txt.
  EXPECT_NE(u.out.find("Packed 2 files"), std::string::npos) << u.out;
  EXPECT_EQ(Run({"p", "arc.vma", "old.txt"}).out, "packed old");
  EXPECT_EQ(Run({"p", "arc.vma", "new.txt"}).out, "a newer edit");
  EXPECT_EQ(Run({"p", "arc.vma", "added.txt"}).out, "added");
  EXPECT_EQ(EntryNames().size(), 3u);
  ExpectOneLineError(Run({"u", "arc.vma"}), "Nothing to pack");
}

TEST_F(Choosing, TheListingLinesUpItsColumnsAndEndsWithATotal) {
  // The long name is wider than a typical name column, so the test checks that the columns do not
  // shift.
  const std::string longName = "\\" + std::string(70, 'n') + ".txt";
  // The sizes are 5, 123456 and 0 bytes, all stored unpacked.
  WriteAll(dir / "l.vma", Archive({Stored("\\s", Text("12345")), Stored(longName, TextLike(123456)),
                                   Stored("\\e", {})}));
  const Result l = Run({"l", "l.vma"});
  ASSERT_EQ(l.status, 0) << l.err;
  std::vector<std::string> lines;
  // Splits the output into lines, without their newline characters.
  for (size_t at = 0; at < l.out.size();) {
    const size_t end = l.out.find('\n', at);
    lines.push_back(l.out.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 6u) << l.out;  // archive, heading, three rows, total
  // The name column starts at one place in the heading, every row and the total line; numbers
  // end at one place.
  const std::string names[] = {"Name", "\\s", longName, "\\e", "3 entries"};
  // The heading ends with "Name", so the name column starts 4 characters before the end of the
  // heading.
  const size_t nameAt = lines[1].size() - 4;
  for (size_t i = 0; i < 5; ++i) {
    // Every row ends with its name, so line length minus name length must give the same column
    // each time.
    EXPECT_EQ(lines[i + 1].size() - names[i].size(), nameAt) << lines[i + 1];
    EXPECT_EQ(lines[i + 1].substr(nameAt), names[i]);
  }
  // In "12345" the only '5' is the last digit. Moving 5 places left from it gives where the six
  // digits of "123456" must start if both numbers end in the same column.
  EXPECT_EQ(lines[3].find("123456"), lines[2].find("5") - 5) << l.out;
  // The total is 5 + 123456 + 0 = 123461 for both size and packed size, since all three entries
  // are stored, which makes the ratio 100%.
  EXPECT_TRUE(std::regex_search(lines[5], std::regex(R"(^ *123461 +123461 +100% +3 entries$)"))) << lines[5];
  // The empty entry shows 0 and 0, a dash in place of a ratio, and the method $none.
  EXPECT_TRUE(std::regex_search(lines[4], std::regex(R"(^ +0 +0 +- +\$none )"))) << lines[4];
}

TEST_F(Choosing, TheJsonListingEscapesNamesAndGivesEveryFact) {
  // The name holds a backslash, a quote, a control byte and non-ASCII bytes, so each kind of JSON
  // escape and the text conversion are exercised.
  hand_built::Entry locked = Stored("\\q\"uo\\back\x01\xF2\xE5\xF1\xF2", Text("data"));
  // A key mode other than 0 marks the entry as locked. The altered checksum shows that listing
  // does not need the key.
  locked.keyMode = 1;
  locked.checkSum += 7;
  // The DOS stamp fields are year 45 after 1980, month 3, day 9, hour 13, minute 5, and seconds 4
  // × 2 = 8.
  locked.fileDate = (45u << 25) | (3u << 21) | (9u << 16) | (13u << 11) | (5u << 5) | 4u;  // 2025-03-09 13:05:08
  // Attributes 0x21 are listed as "R---A" and the default 0x20 of the plain entry as "----A".
  locked.attributes = 0x21;
  WriteAll(dir / "j.vma", Archive({locked, Stored("\\plain", Text("x"))}));
  // With TZ=UTC, the local DOS time is written with a Z suffix and no offset.
  const Result j = Run({"l", "j.vma", "--json"}, "TZ=UTC");
  ASSERT_EQ(j.status, 0) << j.err;
  EXPECT_EQ(j.out,
            "{\"name\":\"\\\\q\\\"uo\\\\back\\u0001тест\",\"size\":4,\"packed\":4,\"method\":\"$none\","
            "\"modified\":\"2025-03-09T13:05:08Z\",\"attributes\":\"R---A\",\"locked\":true}\n"
            "{\"name\":\"\\\\plain\",\"size\":1,\"packed\":1,\"method\":\"$none\",\"modified\":\"2025-01-11T13:33:58Z\","
            "\"attributes\":\"----A\",\"locked\":false}\n");
  // --json goes only with l; any other verb gets a one-line refusal.
  ExpectOneLineError(Run({"t", "j.vma", "--json"}), "--json is for listing");
}

TEST_F(Choosing, TheJsonListingGivesTheCrcThatTheArchiverWroteForTheEntry) {
  WriteAll(dir / "hello.txt", Text("hello\n"));
  // The entries built by hand in the previous test list no crc32 field, but an entry the program
  // packs itself does.
  ASSERT_EQ(Run({"a", "c.vma", "hello.txt"}).status, 0);
  const Result j = Run({"l", "c.vma", "--json"});
  ASSERT_EQ(j.status, 0) << j.err;
  EXPECT_NE(j.out.find("\"crc32\":\"363a3020\""), std::string::npos) << j.out;  // CRC-32 of "hello\n"
}

TEST_F(Choosing, HelpHasTheExitStatusesAndTheNewVerbs) {
  const std::string help = Run({"--help"}).out;
  // Each fragment must appear somewhere in the help text; "0  " to "2  " are the start of the
  // exit-status lines.
  for (const char* says : {"vellamix d ARCHIVE", "vellamix u ARCHIVE", "-x NAME", "--skip-existing", "--rename",
                           "--json", "0  ", "1  ", "2  "})
    EXPECT_NE(help.find(says), std::string::npos) << says;
}

}  // namespace
