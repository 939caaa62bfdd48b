// Reading with the vellamix program: links in the target folder are never followed, an entry that
// cannot be written is reported while the others are extracted, archives cut short or running
// past their total are reported by every verb, stored entries are checked, names and comments are
// shown escaped, and failures of standard output, of the disk and of keys are said.
#include <csignal>

#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

// An empty expected tree, for the verbs that must write no file into the output folder.
const std::map<std::string, Bytes> kNothing;

// Six entries each meet a link or a non-folder planted inside the target folder t. The good
// entries before and after them must still be written, and nothing in outside may change.
TEST_F(Cli, LinksAndFilesInTheTargetFolderAreNeverFollowedOrOverwritten) {
  WriteAll(dir / "outside/victim", Text("victim"));
  chmod((dir / "outside/victim").c_str(), 0444);
  fs::create_directories(dir / "t/deep");
  fs::create_directory(dir / "t/folder");
  WriteAll(dir / "t/file", Text("a file"));
  // Three links lead out of t: a link to a folder, a link to a file, and one a level deeper whose
  // two steps up still reach outside.
  fs::create_symlink("../outside", dir / "t/a");
  fs::create_symlink("../outside/victim", dir / "t/v");
  fs::create_symlink("../../outside", dir / "t/deep/l");
  const struct {
    const char* entry;
    const char* says;
  } refused[] = {
      {"\\a\\x", "\"t/a\" is a link, and links in the target folder are never followed"},
      {"\\a\\b\\c\\x", "\"t/a\" is a link"},
      {"\\v", "\"t/v\" is a link"},
      {"\\deep\\l\\y", "\"t/deep/l\" is a link"},
      {"\\file\\x", "\"t/file\" is in the way: it is not a folder"},
      {"\\folder", "a folder \"t/folder\" is in the way"},
  };
  // The good entries come before and after the refused ones, so a refusal that stopped extraction
  // would leave \deep\after.txt unwritten.
  std::vector<hand_built::Entry> entries = {Stored("\\good.txt", Text("good"))};
  for (const auto& r : refused) entries.push_back(Stored(r.entry, Text("attack")));
  entries.push_back(Stored("\\deep\\after.txt", Text("after")));
  WriteAll(dir / "links.vma", Archive(entries));

  const Result r = Run({"x", "links.vma", "-o", "t"});
  // Status 1 means some entries failed while the run went on. Each refused entry gives exactly one
  // line on standard error.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(CountLines(r.err), std::size(refused)) << r.err;
  for (const auto& x : refused) {
    const std::string line = std::string("vellamix: Refusing entry \"") + x.entry + "\" of \"links.vma\": " + x.says;
    EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
  }
  // The 2 files are good.txt and after.txt; the 6 failures are the six refused entries.
  EXPECT_EQ(r.out, "Extracted 2 files; 6 entries failed\n");
  EXPECT_EQ(ReadAll(dir / "t/good.txt"), Text("good"));
  EXPECT_EQ(ReadAll(dir / "t/deep/after.txt"), Text("after"));
  EXPECT_EQ(Names(dir / "outside"), std::vector<std::string>{"victim"});
  EXPECT_EQ(ReadAll(dir / "outside/victim"), Text("victim"));
  EXPECT_EQ(ReadAll(dir / "t/file"), Text("a file"));
  // The links themselves stay in place, not replaced by files or folders.
  EXPECT_TRUE(fs::is_symlink(dir / "t/a") && fs::is_symlink(dir / "t/v") && fs::is_symlink(dir / "t/deep/l"));

  // The folder the user names may itself be a link: that one is the user's own choice.
  fs::create_directory(dir / "real");
  // Only the folder the user named is a link, so the same archive extracts fully and \a\b\c\x
  // lands as real/a/b/c/x.
  fs::create_symlink("real", dir / "named-link");
  ASSERT_EQ(Run({"x", "links.vma", "-o", "named-link"}).status, 0);
  EXPECT_EQ(ReadAll(dir / "real/a/b/c/x"), Text("attack"));
}

// The cut copy keeps the header and the record of \one, yet its total still counts the 6 bytes of
// \two. The header-only copy keeps nothing past the header.
TEST_F(Cli, ArchivesCutShortAreReportedByEveryVerbAfterWhatIsWhole) {
  const Bytes whole = Archive({Stored("\\one", Text("first")), Stored("\\two", Text("second"))});
  Bytes cut = whole;
  cut.resize(ReadRaw(whole).entries[1].recordOffset);  // the header's total still counts "\two"
  WriteAll(dir / "cut.vma", cut);
  // ReadRaw starts reading entry records at offset 800, so 800 bytes is the header alone.
  cut.resize(800);
  WriteAll(dir / "header-only.vma", cut);
  const struct {
    std::vector<std::string> args;
    const char* out;                   // standard output, or nullptr when not looked at
    std::map<std::string, Bytes> files;  // what "out" holds afterwards
  } verbs[] = {
      {{"l", "cut.vma"}, nullptr, kNothing},
      {{"t", "cut.vma"}, "", kNothing},
      {{"p", "cut.vma"}, "first", kNothing},
      {{"x", "cut.vma", "-o", "out"}, "", {{"one", Text("first")}}},
      {{"l", "header-only.vma"}, nullptr, kNothing},
      {{"t", "header-only.vma"}, "", kNothing},
      {{"p", "header-only.vma"}, "", kNothing},
      {{"x", "header-only.vma", "-o", "out"}, "", kNothing},
  };
  // Each verb must still give what was whole before it fails. From cut.vma, p prints "first" and x
  // writes one; from header-only.vma nothing comes out.
  for (const auto& v : verbs) {
    SCOPED_TRACE(v.args[0] + " " + v.args[1]);
    // A fresh, empty out for each verb, so Tree sees only what this run wrote.
    fs::remove_all(dir / "out");
    fs::create_directory(dir / "out");
    const Result r = Run(v.args);
    // The error names the archive in quotes and ends with the guess that it was cut short.
    ExpectOneLineError(r, "\"" + v.args[1] + "\": Damaged archive: its entries hold");
    EXPECT_NE(r.err.find("the archive is cut short?"), std::string::npos) << r.err;
    // The listing's output is not compared in the loop; the row for \one is checked after it.
    if (v.out != nullptr) {
      EXPECT_EQ(r.out, v.out);
    }
    EXPECT_EQ(Tree(dir / "out"), v.files);
  }
  EXPECT_NE(Run({"l", "cut.vma"}).out.find("\\one\n"), std::string::npos);
  // Opening it keeps what was whole.
  ExpectOneLineError(Run({"cut.vma"}), "cut short");
  EXPECT_EQ(Tree(dir / "cut"), (std::map<std::string, Bytes>{{"one", Text("first")}}));
}

// The header announces 5 bytes while the entries hold 5 + 0 + 6 = 11. x writes one and the empty
// entry, which leaves the running sum at 5, then stops at two, which would raise it to 11.
TEST_F(Cli, EntriesPastTheHeadersTotalAreNeverExpanded) {
  hand_built::Header header;
  header.totalSize = 5;  // counts "\one" only
  WriteAll(dir / "over.vma", hand_built::ArchiveBytes(header, {Stored("\\one", Text("first")),
                                                               Stored("\\empty", {}), Stored("\\two", Text("second"))}));
  const Result x = Run({"x", "over.vma", "-o", "out"});
  ExpectOneLineError(x, "\"over.vma\": Damaged archive: entry \"\\two\" of \"over.vma\" would take the expanded sizes "
                        "past the header's total of 5 bytes");
  EXPECT_EQ(Tree(dir / "out"), (std::map<std::string, Bytes>{{"empty", {}}, {"one", Text("first")}}));
  const Result p = Run({"p", "over.vma"});
  ExpectOneLineError(p, "past the header's total");
  // p prints the first entry's bytes before it stops.
  EXPECT_EQ(p.out, "first");
  ExpectOneLineError(Run({"t", "over.vma"}), "past the header's total");
  const Result l = Run({"l", "over.vma"});
  // l reports the whole sum against the header's total, 11 against 5, and still lists \two.
  ExpectOneLineError(l, "its entries hold 11 bytes, more than the 5 its header announces");
  EXPECT_NE(l.out.find("\\two\n"), std::string::npos) << l.out;
}

// Each case archives good.txt with one more entry and runs t, then x, with the case's key if any.
// good.txt must come out in every case, so a failing entry never stops the other.
TEST_F(Cli, StoredEntriesAreCheckedAndNeedTheirKey) {
  hand_built::Entry damaged = Stored("\\bad.txt", Text("damaged"));
  // One more than the byte sum Stored computed, so the data no longer matches its checksum.
  damaged.checkSum += 1;
  hand_built::Entry locked = Stored("\\locked.txt", Text("locked"));
  // With keyMode 2 the entry is locked and its checksum sits 5 above the plain byte sum. -k 6 then
  // leaves it off by one and is refused as a wrong key.
  locked.keyMode = 2;
  locked.checkSum += 5;  // locked with the key 5
  const struct {
    hand_built::Entry entry;
    std::vector<std::string> key;
    const char* says;  // nullptr: opens
  } cases[] = {
      {damaged, {}, "Entry \"\\bad.txt\" of \"arc.vma\": Неверная контрольная сумма. Возможно данные повреждены."},
      {locked, {}, "Entry \"\\locked.txt\" of \"arc.vma\": locked: give its key with -k"},
      {locked, {"-k", "6"}, "Entry \"\\locked.txt\" of \"arc.vma\": wrong key"},
      {locked, {"-k", "5"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.name + (c.key.empty() ? "" : " -k " + c.key[1]));
    WriteAll(dir / "arc.vma", Archive({Stored("\\good.txt", Text("good")), c.entry}));
    // out is cleared once per case, before both runs; t writes nothing into it.
    fs::remove_all(dir / "out");
    for (std::vector<std::string> args : {std::vector<std::string>{"t", "arc.vma"}, {"x", "arc.vma", "-o", "out"}}) {
      args.insert(args.end(), c.key.begin(), c.key.end());
      const Result r = Run(args);
      if (c.says != nullptr)
        ExpectOneLineError(r, c.says);
      else
        EXPECT_EQ(r.status, 0) << r.err;
    }
    std::map<std::string, Bytes> expected = {{"good.txt", Text("good")}};
    // Entry names begin with a backslash, which is dropped to get the path inside out.
    if (c.says == nullptr) expected[c.entry.name.substr(1)] = c.entry.data;
    EXPECT_EQ(Tree(dir / "out"), expected);
    // Names counts every name, folders included, so a leftover temporary file or stray folder
    // makes the count exceed the expected files.
    EXPECT_EQ(Names(dir / "out").size(), expected.size()) << "no temporary file is left";
  }
}

// The names and the comment carry a colour escape, a terminal title sequence ending in BEL, an
// embedded NUL and a byte 0x98. Each must reach the output only in escaped form.
TEST_F(Cli, ControlCharactersInNamesAndCommentsAreShownEscaped) {
  // The explicit length 9 keeps the NUL inside the name; a plain literal would end at it.
  WriteAll(dir / "arc.vma", Archive({Stored("\\red\x1b[31m", Text("a")), Stored(std::string("\\nul\0tail", 9), Text("b")),
                                     Stored("\\c1\x98x", Text("c"))},
                                    "title\x1b]0;pwned\x07"));
  const Result l = Run({"l", "arc.vma"});
  EXPECT_EQ(l.status, 0);
  for (const char* shown : {"Comment: title\\x1B]0;pwned\\x07\n", "\\red\\x1B[31m\n", "\\nul\\x00tail\n", "\\c1\\u0098x\n"})
    EXPECT_NE(l.out.find(shown), std::string::npos) << shown << "\n" << l.out;
  const Result x = Run({"x", "arc.vma", "-o", "out"});
  // Status 1: the two names with C0 control characters are refused, while the 0x98 entry is
  // extracted.
  EXPECT_EQ(x.status, 1);
  EXPECT_NE(x.err.find("\"\\red\\x1B[31m\" of \"arc.vma\": its name holds a control character"), std::string::npos)
      << x.err;
  EXPECT_NE(x.err.find("\"\\nul\\x00tail\" of \"arc.vma\": its name holds a control character"), std::string::npos)
      << x.err;
  // No byte below 0x20 other than the newline may appear in any output, standard error included.
  for (const std::string& text : {l.out, x.out, x.err})
    for (char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
  // Only the 0x98 entry is extracted, its name written as the UTF-8 bytes C2 98 of U+0098.
  EXPECT_EQ(Tree(dir / "out"), (std::map<std::string, Bytes>{{"c1\xC2\x98x", Text("c")}}));
}

// On Linux a backslash is an ordinary character, so out\dir is one folder name. The entry's own
// backslashes still become separators below it.
TEST_F(Cli, TheOutputFolderIsTakenLiterallyWithItsBackslashes) {
  WriteAll(dir / "arc.vma", Archive({Stored("\\d\\f.txt", Text("f"))}));
  ASSERT_EQ(Run({"x", "arc.vma", "-o", "out\\dir"}).status, 0);
  EXPECT_EQ(ReadAll(dir / "out\\dir/d/f.txt"), Text("f"));
  EXPECT_FALSE(fs::exists(dir / "out"));
}

// /dev/full fails every write with no space left on device. Each verb, --help included, must
// notice this and say so on standard error.
TEST_F(Cli, AFailedStandardOutputFailsEveryVerb) {
  WriteAll(dir / "f.txt", Text("f"));
  // The archive the reading verbs use is made before standard output is redirected.
  ASSERT_EQ(Run({"a", "arc.vma", "f.txt"}).status, 0);
  const std::vector<std::string> lines[] = {{"l", "arc.vma"}, {"t", "arc.vma"},       {"p", "arc.vma"},
                                            {"x", "arc.vma", "-o", "out"}, {"a", "new.vma", "f.txt"}, {"--help"}};
  for (const auto& args : lines) {
    SCOPED_TRACE(args[0]);
    ExpectOneLineError(Run(args, "", ">/dev/full"), "Cannot write to standard output. No space left on device");
  }
}

// A file-size limit kills the program partway through a write. The archive being added to must
// stay byte for byte as before, and no temporary file may remain.
TEST_F(Cli, AnInterruptedPackOrExtractionLeavesNoTemporaryFile) {
  WriteAll(dir / "big.bin", RandomBytes(300000, 5));
  WriteAll(dir / "small.txt", Text("small"));
  ASSERT_EQ(Run({"a", "arc.vma", "small.txt"}).status, 0);
  // The 300000 random bytes of big.bin do not compress, so both packing them into arc.vma and
  // extracting them from big.vma write past the limit.
  ASSERT_EQ(Run({"a", "big.vma", "big.bin", "-m", "0"}).status, 0);
  const Bytes before = ReadAll(dir / "arc.vma");
  // Past the file-size limit the system ends the program with SIGXFSZ, as Ctrl-C would with SIGINT;
  // with workers, the signal comes to the worker whose write passed the limit.
  const std::string limited = "ulimit -c 0; ulimit -f 200;";
  for (const char* workers : {"1", "4"}) {
    SCOPED_TRACE(workers);
    // The shell reports an end by signal as 128 + SIGXFSZ.
    EXPECT_EQ(Run({"a", "arc.vma", "big.bin", "-j", workers}, limited).status, 128 + SIGXFSZ);
    EXPECT_EQ(ReadAll(dir / "arc.vma"), before);
    EXPECT_EQ(Run({"x", "big.vma", "-o", "out", "-j", workers}, limited).status, 128 + SIGXFSZ);
    // Names lists recursively, so out must exist yet be empty: the partly written file is gone and
    // no temporary file remains.
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"arc.vma", "big.bin", "big.vma", "out", "small.txt"}));
  }
}

}  // namespace
