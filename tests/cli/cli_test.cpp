// The vellamix program, driven as a user drives it: every verb in a temporary folder, Cyrillic
// names, keys, the command line's mistakes, failure messages and exit statuses, and no
// half-written archive or file after a failed write. What `vellamix a` writes is also read here by
// the independent reader of the format's byte layout (cli_fixture.h).
//
// Packing (adding to archives, what may be packed into, keys) is tested in cli_pack_test.cpp,
// extraction and damaged archives in cli_extract_test.cpp.
#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

// The stored checksum of an unlocked entry is this byte sum of its data; with a key, the key is
// added to it, as the key tests check.
uint32_t ByteSum(const Bytes& b) { return hand_built::ByteSum(b); }

// The DOS stamp of a local time, as the format stores it.
uint32_t DosStamp(std::time_t t) {
  // Zero-initialised so that fields localtime_r does not set hold defined values.
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900, so subtracting 80 counts from 1980. Seconds are halved to fit five
  // bits, so 13:05:08 stores a seconds field of 4.
  return static_cast<uint32_t>(((tm.tm_year - 80) << 25) | ((tm.tm_mon + 1) << 21) | (tm.tm_mday << 16) |
                               (tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

TEST_F(Cli, HelpAndCommandLineMistakes) {
  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("vellamix a ARCHIVE PATH..."), std::string::npos);
  EXPECT_NE(help.out.find("/fi FOLDER"), std::string::npos);
  // Each mistake must exit with status 2 and one error line. Decimal keys above 2147483647, hex
  // beyond 32 bits, a plus sign and a bare "0x" are all refused. The comment limit counts 256
  // characters as too many, whatever characters they are.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } mistakes[] = {{{}, "Nothing to do"},
                  {{"z", "x.vma"}, "Unknown command"},
                  {{"l"}, "Which archive?"},
                  {{"a", "x.vma"}, "Nothing to pack"},
                  {{"a", "x.vma", "f", "-m", "3"}, "method must be 0, 1, 2 or 4"},
                  {{"l", "x.vma", "-k", "abc"}, "decimal number"},
                  {{"l", "x.vma", "-k", "2147483648"}, "decimal number"},
                  {{"l", "x.vma", "-k", "0x100000000"}, "decimal number"},
                  {{"l", "x.vma", "-k", "+5"}, "decimal number"},
                  {{"l", "x.vma", "-k", "0x"}, "decimal number"},
                  {{"a", "x.vma", "f", "-k", "-4"}, "positive"},
                  {{"a", "x.vma", "f", "-c", std::string(256, 'c')}, "holds at most 255"},
                  {{"a", "x.vma", "f", "-c", std::string(128, 'c') + std::string(128, '\x01')}, "holds at most 255"},
                  {{"l", "x.vma", "-o", "d"}, "-o is for extracting"},
                  {{"x", "x.vma", "-n"}, "are for packing"},
                  {{"a", "x.vma", "f", "-0"}, "level must be from -1 (fastest) to -9 (smallest)"},
                  {{"x", "x.vma", "-9"}, "are for packing"},
                  {{"a", "x.vma", "f", "-10"}, "Unknown option"},
                  {{"t", "x.vma", "-z"}, "Unknown option"},
                  {{"t", "x.vma", "-j", "0"}, "workers must be from 1 to 64"},
                  {{"x", "x.vma", "-j", "65"}, "workers must be from 1 to 64"},
                  {{"a", "x.vma", "f", "-j", "two"}, "workers must be from 1 to 64"},
                  {{"l", "x.vma", "-j", "2"}, "-j is for packing, extracting and testing"},
                  {{"p", "x.vma", "-j", "2"}, "-j is for packing, extracting and testing"}};
  // Each case runs in the same empty folder, so no mistake is caused by a missing file.
  for (const auto& m : mistakes) {
    const Result r = Run(m.args);
    EXPECT_EQ(r.status, 2) << m.says;
    ExpectOneLineError(r, m.says);
  }
}

// Runs the round trip once for each method number given below.
class CliMethods : public Cli, public ::testing::WithParamInterface<int> {};

TEST_P(CliMethods, PackListTestExtractRoundTrip) {
  const std::string method = std::to_string(GetParam());
  MakeSourceTree();
  // The Cyrillic archive comment is checked in the listing below.
  const Result add = Run({"a", "arc.vma", "src", "-m", method, "-c", "Комментарий"});
  ASSERT_EQ(add.status, 0) << add.err;
  EXPECT_EQ(add.err, "");  // no progress line when standard error is not a terminal
  EXPECT_NE(add.out.find("Packed 5 files"), std::string::npos) << add.out;

  const Result list = Run({"l", "arc.vma"});
  ASSERT_EQ(list.status, 0) << list.err;
  // The listing must show every packed file with its stored backslash name, the archive comment,
  // the entry count and a read-only attribute string.
  for (const char* name : {"\\src\\a.txt", "\\src\\empty", "\\src\\Папка\\файл.txt", "\\src\\sub\\deep\\random.bin",
                           "\\src\\sub\\runs.bin", "Комментарий", "5 entries", "R---A"})
    EXPECT_NE(list.out.find(name), std::string::npos) << name << "\n" << list.out;

  const Result test = Run({"t", "arc.vma"});
  EXPECT_EQ(test.status, 0) << test.err;
  EXPECT_NE(test.out.find("All 5 entries OK"), std::string::npos);

  const Result extract = Run({"x", "arc.vma", "-o", "out"});
  ASSERT_EQ(extract.status, 0) << extract.err;
  // Extraction must rebuild the source tree byte for byte under out/src.
  EXPECT_EQ(Tree(dir / "out/src"), Tree(dir / "src"));
  struct stat info;
  ASSERT_EQ(stat((dir / "out/src/sub/runs.bin").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, knownTime);  // an even second: exact in the two-second stamp
  EXPECT_EQ(info.st_mode & 0222, 0u);    // read-only kept
  ASSERT_EQ(stat((dir / "out/src/a.txt").c_str(), &info), 0);
  // A file that was writable when packed is extracted still writable.
  EXPECT_NE(info.st_mode & 0200, 0u);
}

// Method 3 is absent because the command line refuses it.
INSTANTIATE_TEST_SUITE_P(EveryMethod, CliMethods, ::testing::Values(0, 1, 2, 4));

TEST_F(Cli, ProgressLineOnlyOnATerminalAndNotWithQ) {
  WriteAll(dir / "big.txt", TextLike(300000));
  ASSERT_EQ(Run({"a", "big.vma", "big.txt", "-m", "2"}).status, 0);
  // RunOnTerminal gives the program a terminal, so progress lines appear, each redrawn with a
  // carriage return.
  const std::string shown = RunOnTerminal({"t", "big.vma"});
  EXPECT_NE(shown.find("\\big.txt  100%"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\r"), std::string::npos);
  EXPECT_NE(shown.find("All 1 entry OK"), std::string::npos) << shown;
  const std::string quiet = RunOnTerminal({"t", "big.vma", "-q"});
  // With -q, no percentage is shown, but the summary line still is.
  EXPECT_EQ(quiet.find('%'), std::string::npos) << quiet;
  EXPECT_NE(quiet.find("All 1 entry OK"), std::string::npos) << quiet;
}

TEST_F(Cli, IndependentReaderSeesWhatWasPacked) {
  MakeSourceTree();
  // Only the last part of each named path is stored: "src/a.txt" becomes "\\a.txt" and "src/Папка"
  // keeps its folder name.
  ASSERT_EQ(Run({"a", "arc.vma", "src/a.txt", "src/Папка", "src/sub", "-c", "note"}).status, 0);
  const Bytes raw = ReadAll(dir / "arc.vma");
  const RawArchive a = ReadRaw(raw);
  // The header compression name and archive type are those that `vellamix a` writes by default.
  EXPECT_EQ(a.header.compressId, "$best");
  EXPECT_EQ(a.header.archiveType, 1);
  EXPECT_EQ(a.header.comment, "note");
  EXPECT_EQ(a.header.keyMode, 0);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"\\a.txt", "src/a.txt"},
      {"\\\xCF\xE0\xEF\xEA\xE0\\\xF4\xE0\xE9\xEB.txt", "src/Папка/файл.txt"},  // Windows-1251
      {"\\sub\\runs.bin", "src/sub/runs.bin"},
      {"\\sub\\deep\\random.bin", "src/sub/deep/random.bin"},
  };
  ASSERT_EQ(a.entries.size(), expected.size());
  int64_t total = 0;
  // Entries follow the command-line order; within sub, its own file comes before the deep folder's
  // file.
  for (size_t i = 0; i < expected.size(); ++i) {
    const RawEntry& e = a.entries[i];
    const Bytes data = ReadAll(dir / expected[i].second);
    SCOPED_TRACE(expected[i].second);
    EXPECT_EQ(e.name, expected[i].first);
    EXPECT_EQ(e.expandedSize, static_cast<int32_t>(data.size()));
    EXPECT_EQ(static_cast<uint32_t>(e.checkSum), ByteSum(data));
    EXPECT_EQ(e.keyMode, 0);
    struct stat info;
    stat((dir / expected[i].second).c_str(), &info);
    EXPECT_EQ(e.fileDate, DosStamp(info.st_mtime));
    // A file without owner write permission is stored as 0x21, and a writable one as 0x20.
    EXPECT_EQ(e.attributes, (info.st_mode & 0200) ? 0x20 : 0x21);
    // Data stored with method 0 sits unchanged at dataOffset, so it can be compared with the
    // source directly.
    if (e.method == 0) {
      const auto start = raw.begin() + static_cast<long>(e.dataOffset);
      EXPECT_EQ(Bytes(start, start + e.compressedSize), data);
    }
    total += e.expandedSize;
  }
  EXPECT_EQ(a.entries[0].method, 4);   // text shrinks
  EXPECT_EQ(a.entries[3].method, 0);   // random data is stored
  // The header total is the sum of the entries' unpacked sizes.
  EXPECT_EQ(a.header.totalSize, total);
}

TEST_F(Cli, KeyLocksEntriesAndIsNeededToOpenThem) {
  WriteAll(dir / "secret.txt", TextLike(40000));
  ASSERT_EQ(Run({"a", "arc.vma", "secret.txt", "-k", "12345", "-m", "2"}).status, 0);
  const RawArchive a = ReadRaw(ReadAll(dir / "arc.vma"));
  EXPECT_EQ(a.header.keyMode, 2);
  ASSERT_EQ(a.entries.size(), 1u);
  EXPECT_EQ(a.entries[0].keyMode, 2);
  // Locking adds the key to the byte sum, wrapping at 32 bits: here the sum plus 12345.
  EXPECT_EQ(static_cast<uint32_t>(a.entries[0].checkSum), ByteSum(TextLike(40000)) + 12345u);

  EXPECT_NE(Run({"l", "arc.vma"}).out.find("locked"), std::string::npos);
  ExpectOneLineError(Run({"t", "arc.vma"}), "locked: give its key with -k (Файл закрыт. Требуется корректный ключ.)");
  // With a wrong key, nothing is written to out.
  ExpectOneLineError(Run({"x", "arc.vma", "-o", "out", "-k", "54321"}), "wrong key (Файл закрыт");
  EXPECT_FALSE(fs::exists(dir / "out/secret.txt"));
  EXPECT_EQ(Run({"t", "arc.vma", "-k", "12345"}).status, 0);
  // 0x3039 is 12345, so the hexadecimal form opens what the decimal key locked.
  const Result print = Run({"p", "arc.vma", "-k", "0x3039"});
  EXPECT_EQ(print.status, 0);
  EXPECT_EQ(Text(print.out), TextLike(40000));
}

TEST_F(Cli, KeysAreDecimalWithLeadingZerosOrHexadecimalAfter0x) {
  WriteAll(dir / "f.txt", TextLike(5000));
  // Leading zeros do not make the key octal: "010" locks with 10.
  ASSERT_EQ(Run({"a", "arc.vma", "f.txt", "-k", "010"}).status, 0);
  const RawArchive a = ReadRaw(ReadAll(dir / "arc.vma"));
  EXPECT_EQ(static_cast<uint32_t>(a.entries.at(0).checkSum), ByteSum(TextLike(5000)) + 10u);
  const struct {
    const char* key;
    bool opens;
  } keys[] = {{"10", true}, {"0010", true}, {"0xA", true}, {"0X0a", true}, {"8", false}, {"-10", false}};
  for (const auto& k : keys) EXPECT_EQ(Run({"t", "arc.vma", "-k", k.key}).status == 0, k.opens) << k.key;
  // A negative key is the 32-bit pattern of its hexadecimal form.
  hand_built::Entry locked = Stored("\\n.txt", Text("negative"));
  locked.keyMode = 1;
  // Subtracting 2 equals adding 0xFFFFFFFE modulo 2^32, so both spellings of that key must open
  // the entry.
  locked.checkSum = static_cast<int32_t>(hand_built::ByteSum(locked.data) - 2u);
  WriteAll(dir / "negative.vma", Archive({locked}));
  EXPECT_EQ(Run({"p", "negative.vma", "-k", "-2"}).out, "negative");
  EXPECT_EQ(Run({"p", "negative.vma", "-k", "0xFFFFFFFE"}).out, "negative");
}

TEST_F(Cli, PrintWritesNamedEntriesInArchiveOrder) {
  WriteAll(dir / "one", Text("first\r\n"));
  WriteAll(dir / "two", RandomBytes(3000, 9));
  WriteAll(dir / "Три.txt", Text("третий"));
  ASSERT_EQ(Run({"a", "arc.vma", "one", "two", "Три.txt"}).status, 0);
  Bytes all = Text("first\r\n");
  const Bytes two = RandomBytes(3000, 9);
  all.insert(all.end(), two.begin(), two.end());
  const Bytes three = Text("третий");
  all.insert(all.end(), three.begin(), three.end());
  // With no names, every entry is printed in archive order with its bytes unchanged, including CR
  // LF and binary data.
  EXPECT_EQ(Text(Run({"p", "arc.vma"}).out), all);
  EXPECT_EQ(Run({"p", "arc.vma", "\\Три.txt"}).out, "третий");
  EXPECT_EQ(Run({"p", "arc.vma", "ONE", "Три.txt"}).out, "first\r\nтретий");  // A-Z without regard to case
  EXPECT_EQ(Run({"p", "arc.vma", "три.TXT"}).out, "третий");                    // and Cyrillic, as Windows
  // A name that matches nothing is named; the others are printed.
  const Result missing = Run({"p", "arc.vma", "one", "четыре.txt"});
  ExpectOneLineError(missing, "No entry matches \"четыре.txt\" in \"arc.vma\"");
  EXPECT_EQ(missing.out, "first\r\n");
}

TEST_F(Cli, EntryNamesReachingOutsideTheTargetAreRefusedAndTheOthersExtracted) {
  // Parent steps, drive letters, network paths, doubled separators, an empty name, "." segments
  // and a control byte each make one bad entry.
  const char* names[] = {"\\..\\evil",   "\\a\\..\\..\\evil", "..\\evil",  "\\a/../../evil", "C:\\evil",
                         "\\C:evil",     "\\\\server\\share", "//x",       "\\a\\\\b",       "",
                         "\\a\\.\\b",    "\\bad\x01name"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    fs::remove_all(dir / "out");
    // The bad entry sits between two good ones, so the test shows that extraction goes on past the
    // refusal.
    WriteAll(dir / "bad.vma", Archive({Stored("\\good.txt", Text("fine")), Stored(name, Text("evil")),
                                       Stored("\\after.txt", Text("after"))}));
    const Result r = Run({"x", "bad.vma", "-o", "out"});
    ExpectOneLineError(r, "Refusing entry");
    EXPECT_NE(r.err.find("of \"bad.vma\""), std::string::npos) << r.err;
    EXPECT_EQ(Tree(dir / "out"), (std::map<std::string, Bytes>{{"after.txt", Text("after")}, {"good.txt", Text("fine")}}));
    EXPECT_FALSE(fs::exists(dir / "evil"));
    // Nothing may appear in the test folder or in the folder above it.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "evil"));
  }
  // Opening it extracts the others too, and says so.
  const Result open = Run({"bad.vma"});
  ExpectOneLineError(open, "Refusing entry");
  EXPECT_EQ(Tree(dir / "bad"), (std::map<std::string, Bytes>{{"after.txt", Text("after")}, {"good.txt", Text("fine")}}));
  // With no entry it could write, the folder it made is removed again.
  WriteAll(dir / "worse.vma", Archive({Stored("\\..\\evil", Text("evil"))}));
  ExpectOneLineError(Run({"worse.vma"}), "Refusing entry");
  EXPECT_FALSE(fs::exists(dir / "worse"));
}

TEST_F(Cli, ExtractingAgainWithYesReplacesReadOnlyFilesAndLaterDuplicatesWin) {
  // The same name appears twice, with another entry between them.
  WriteAll(dir / "dup.vma", Archive({Stored("\\same.txt", Text("first")), Stored("\\d\\x", Text("x")),
                                     Stored("\\same.txt", Text("second"))}));
  // Without -y the later duplicate replaces nothing: it is named and the first one stays.
  const Result first = Run({"x", "dup.vma", "-o", "out"});
  ExpectOneLineError(first, "kept \"out/same.txt\": a file is there");
  EXPECT_EQ(ReadAll(dir / "out/same.txt"), Text("first"));
  ASSERT_EQ(Run({"x", "dup.vma", "-o", "out", "-y"}).status, 0);
  EXPECT_EQ(ReadAll(dir / "out/same.txt"), Text("second"));
  // A read-only target must still be replaced when -y is given.
  chmod((dir / "out/same.txt").c_str(), 0444);
  const Result again = Run({"x", "dup.vma", "-o", "out", "-y"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(ReadAll(dir / "out/d/x"), Text("x"));
}

TEST_F(Cli, OpeningAnArchiveExtractsBesideItIntoANewFolder) {
  MakeSourceTree();
  ASSERT_EQ(Run({"a", "Архив.vma", "src"}).status, 0);
  const Result first = Run({"Архив.vma"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("into \"Архив\""), std::string::npos) << first.out;
  EXPECT_EQ(Tree(dir / "Архив/src"), Tree(dir / "src"));
  // A full path works too; since "Архив" now exists, the next free name "Архив (2)" is used.
  const Result second = Run({(dir / "Архив.vma").string()});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find("Архив (2)"), std::string::npos) << second.out;
  EXPECT_EQ(Tree(dir / "Архив (2)"), Tree(dir / "Архив"));
}

TEST_F(Cli, PackingAFolderWritesFolderVmaBesideIt) {
  MakeSourceTree();
  // The trailing slash still names the folder, and the archive takes the folder's name.
  const Result r = Run({"/fi", (dir / "src").string() + "/"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("src.vma"), std::string::npos);
  const RawArchive a = ReadRaw(ReadAll(dir / "src.vma"));
  ASSERT_EQ(a.entries.size(), 5u);
  EXPECT_EQ(a.entries[0].name, "\\a.txt");  // relative to the folder itself
  EXPECT_EQ(Run({"src.vma"}).status, 0);
  EXPECT_EQ(Tree(dir / "src (2)"), Tree(dir / "src"));  // "src" is taken by the source folder
}

TEST_F(Cli, FailuresGiveOneLineNamingTheFileAndNonZeroStatus) {
  WriteAll(dir / "garbage.vma", RandomBytes(5000, 1));
  WriteAll(dir / "short.vma", Bytes(100, 0x73));
  WriteAll(dir / "f.txt", TextLike(30000));
  ASSERT_EQ(Run({"a", "good.vma", "f.txt"}).status, 0);
  Bytes cut = ReadAll(dir / "good.vma");
  // Cutting the last 10 bytes makes the last entry's stored size reach past the end of the file.
  cut.resize(cut.size() - 10);
  WriteAll(dir / "cut.vma", cut);
  Bytes partial = ReadAll(dir / "good.vma");
  // 1200 bytes keep the start of the archive but not a whole entry.
  partial.resize(800 + 400);
  WriteAll(dir / "partial.vma", partial);
  fs::create_directory(dir / "folder.vma");

  const struct {
    std::vector<std::string> args;
    const char* says;
  } failures[] = {
      {{"l", "missing.vma"}, "Cannot open file \"missing.vma\""},
      {{"t", "garbage.vma"}, "\"garbage.vma\" is not an archive (Can't recognize compressed file header)"},
      {{"l", "short.vma"}, "\"short.vma\" is not an archive (Can't recognize compressed file header)"},
      {{"t", "cut.vma"}, "\"cut.vma\": Damaged archive: stored size"},
      {{"l", "partial.vma"}, "do not form a whole entry"},
      {{"l", "folder.vma"}, "Cannot read \"folder.vma\": it is a folder"},
      {{"l", "/"}, "Cannot read \"/\": it is a folder"},
      {{"a", "new.vma", "nothing-here"}, "Cannot pack \"nothing-here\": no such file or folder"},
      {{"x", "good.vma", "-o", "f.txt/sub"}, "\"f.txt/sub\""},
  };
  for (const auto& f : failures) ExpectOneLineError(Run(f.args), f.says);
  // A failed pack must not leave a new archive file behind.
  EXPECT_FALSE(fs::exists(dir / "new.vma"));
}

TEST_F(Cli, FailedWritesLeaveNoHalfWrittenArchiveOrFileAndNameTheFile) {
  WriteAll(dir / "big.bin", RandomBytes(300000, 5));
  WriteAll(dir / "small.txt", Text("small"));
  ASSERT_EQ(Run({"a", "arc.vma", "small.txt"}).status, 0);
  const Bytes before = ReadAll(dir / "arc.vma");
  // A file-size limit of 100 KB makes the write fail part-way (the signal is ignored, so the
  // write itself reports the failure, as a full disk would).
  const std::string limited = "trap '' XFSZ; ulimit -f 200;";
  const Result pack = Run({"a", "arc.vma", "big.bin"}, limited);
  ExpectOneLineError(pack, "Cannot write \"arc.vma\". File too large");
  EXPECT_EQ(ReadAll(dir / "arc.vma"), before) << "the old archive stays whole";

  // Method 0 stores the data as is, so extracting it must write more than the limit allows.
  ASSERT_EQ(Run({"a", "big.vma", "big.bin", "-m", "0"}).status, 0);
  const Result extract = Run({"x", "big.vma", "-o", "out"}, limited);
  ExpectOneLineError(extract, "Cannot write \"out/big.bin\". File too large");
  EXPECT_EQ(Names(dir / "out"), std::vector<std::string>{});
  // Only the files the test wrote remain in the folder, with no temporary or partial archive left
  // beside them.
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"arc.vma", "big.bin", "big.vma", "out", "small.txt"}));
}

}  // namespace
