// ZIP and LZH archives through the vellamix program, other tools run as black boxes: archives made
// by zip, 7z, Python's zipfile and jlha are listed, tested, extracted (with dates and Unix modes)
// and printed; entries the format refuses (encrypted, an unsupported method, a link) and names
// the entry-name rule refuses are reported one line each while the rest is extracted, exit status
// 1; a x.zip is read by unzip and Python's zipfile, a x.lzh by lhasa; adding to a ZIP copies its
// entries' stored bytes exactly; --names reads old LZH names in the code page chosen; the options
// that belong to the archiver's own format are refused for ZIP and LZH; and the operations tell
// their listener the same things for a ZIP as for the archiver's own format.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>

#include "formats/zip/zip_format.h"
#include "product/cli/extract_entries.h"
#include "product/cli/format_verbs.h"
#include "product/cli/test_entries.h"
#include "tests/cli/cli_fixture.h"
#include "tests/cli/recording_listener.h"

using namespace cli;

namespace {

using namespace cli_test;

// The stored bytes of each member of a ZIP, by name, as Python's zipfile finds them (local header
// skipped): what a copy as stored must keep exactly.
std::map<std::string, std::string> ZipMemberBytes(const fs::path& folder, const std::string& zip) {
  // The listing is written inside folder and removed after reading, so callers that compare Names
  // see no trace of it.
  const fs::path listing = folder / "members.txt";
  // The script skips each local header. Its fixed part is 30 bytes, with the name and extra-field
  // lengths at offsets 26 and 28, so the stored bytes start 30 + n + m bytes in and run
  // compress_size bytes.
  const std::string script =
      "import sys, zipfile, struct\n"
      "z = zipfile.ZipFile(sys.argv[1]); raw = open(sys.argv[1], 'rb').read()\n"
      "for i in z.infolist():\n"
      "    n, m = struct.unpack('<HH', raw[i.header_offset + 26:i.header_offset + 30])\n"
      "    start = i.header_offset + 30 + n + m\n"
      "    print(i.filename, raw[start:start + i.compress_size].hex(), i.compress_type)\n";
  EXPECT_TRUE(Shell(folder, "python3 -c " + Quote(script) + " " + Quote(zip) + " > members.txt"));
  std::map<std::string, std::string> members;
  std::ifstream in(listing);
  // Rows are split on whitespace into name, hex bytes and method, so member names must hold no
  // spaces. The value keeps bytes and method together, so a changed method also fails a
  // comparison.
  for (std::string name, bytes, method; in >> name >> bytes >> method;) members[name] = bytes + " method " + method;
  fs::remove(listing);
  return members;
}

// --- Archives of other tools ---

struct MadeBy {
  const char* tool;     // for the test's name
  const char* archive;  // the archive's name
  const char* command;  // makes it from the folder src in the test's folder
  bool keepsUnixMode;   // the tool records Unix permissions (and so a read-only file)
  bool cyrillicNames;   // the tool writes Cyrillic names (jlha writes them as "?")
};

// The fixture's fresh folder, with one tool per instance.
class OtherToolsArchive : public Cli, public ::testing::WithParamInterface<MadeBy> {};

// Each tool packs the same source tree. The program must list and test the archive, extract it
// exactly with either worker count, and print a file identically.
TEST_P(OtherToolsArchive, IsListedTestedExtractedAndPrintedExactlyWithDatesAndModes) {
  const MadeBy& made = GetParam();
  MakeSourceTree();
  // This mode is checked after extraction, for the tools that keep Unix modes.
  chmod((dir / "src/sub/deep/random.bin").c_str(), 0750);
  // jlha writes Cyrillic names as "?", so for such a tool the Cyrillic folder is dropped before
  // packing.
  if (!made.cyrillicNames) fs::remove_all(dir / "src/Папка");
  ASSERT_TRUE(Shell(dir, made.command)) << made.command;

  const Result listed = Run({"l", made.archive});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("a.txt"), std::string::npos) << listed.out;
  if (made.cyrillicNames) {
    EXPECT_NE(listed.out.find("файл.txt"), std::string::npos) << listed.out;
  }

  const Result tested = Run({"t", made.archive});
  EXPECT_EQ(tested.status, 0) << tested.out << tested.err;
  EXPECT_NE(tested.out.find(" OK"), std::string::npos) << tested.out;

  // One and two workers extract into separate folders, out1 and out2, so each result is checked on
  // its own.
  for (const char* workers : {"1", "2"}) {
    const std::string out = std::string("out") + workers;
    const Result extracted = Run({"x", made.archive, "-o", out, "-j", workers, "-q"});
    ASSERT_EQ(extracted.status, 0) << extracted.err;
    // Tree compares every regular file's path and bytes, the empty file included.
    EXPECT_EQ(Tree(dir / out / "src"), Tree(dir / "src"));
    struct stat runs, random;
    ASSERT_EQ(stat((dir / out / "src/sub/runs.bin").c_str(), &runs), 0);
    // MakeSourceTree dated runs.bin at knownTime, so the extracted file must carry that date back.
    EXPECT_EQ(runs.st_mtime, knownTime) << "the entry's date is the file's";
    ASSERT_EQ(stat((dir / out / "src/sub/deep/random.bin").c_str(), &random), 0);
    // Only tools that record Unix permissions can bring back the 0444 of runs.bin and the 0750 of
    // random.bin.
    if (made.keepsUnixMode) {
      EXPECT_EQ(runs.st_mode & 0222, 0u) << "a read-only file stays read-only";
      EXPECT_EQ(random.st_mode & 0777, 0750u);
    }
  }

  // p takes the entry's name in slash form and must write exactly its bytes.
  const Result printed = Run({"p", made.archive, "src/a.txt"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(Text(printed.out), ReadAll(dir / "src/a.txt"));
}

// Each instance is named by its tool. zip, 7z and Python make made.zip; jlha makes made.lzh,
// without Cyrillic names.
INSTANTIATE_TEST_SUITE_P(
    Tools, OtherToolsArchive,
    ::testing::Values(MadeBy{"zip", "made.zip", "zip -q -r made.zip src", true, true},
                      MadeBy{"sevenzip", "made.zip", "7z a -tzip -bd made.zip src", false, true},
                      MadeBy{"python", "made.zip",
                             "python3 -c 'import zipfile, pathlib\n"
                             "with zipfile.ZipFile(\"made.zip\", \"w\", zipfile.ZIP_DEFLATED) as z:\n"
                             "    for p in sorted(pathlib.Path(\"src\").rglob(\"*\")): z.write(p)'",
                             true, true},
                      MadeBy{"jlha", "made.lzh", "jlha a made.lzh src", false, false}),
    [](const ::testing::TestParamInfo<MadeBy>& info) { return std::string(info.param.tool); });

// --- Refusals ---

TEST_F(Cli, EntriesTheFormatRefusesAreReportedAndTheRestExtracted) {
  WriteAll(dir / "plain.txt", TextLike(5000));
  WriteAll(dir / "secret.txt", TextLike(3000));
  WriteAll(dir / "other.txt", TextLike(4000));
  // zip -P encrypts secret.txt and -Z bzip2 packs other.txt with a method the program refuses, so
  // only plain.txt can come out.
  ASSERT_TRUE(Shell(dir, "zip -q -P password mixed.zip secret.txt && zip -q mixed.zip plain.txt && "
                         "zip -q -Z bzip2 mixed.zip other.txt"));
  const struct {
    std::vector<std::string> verb;
    const char* what;
  } verbs[] = {{{"x", "mixed.zip", "-o", "out"}, "x"}, {{"t", "mixed.zip"}, "t"}, {{"mixed.zip"}, "open"}};
  for (const auto& v : verbs) {
    SCOPED_TRACE(v.what);
    const Result r = Run(v.verb);
    // Each verb ends with status 1 and exactly two lines, one per refused entry.
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_EQ(CountLines(r.err), 2u) << r.err;
    EXPECT_NE(r.err.find("\\secret.txt\" of \"mixed.zip\": it is encrypted"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\\other.txt\" of \"mixed.zip\": its method"), std::string::npos) << r.err;
  }
  // t writes nothing. x and the opening both leave only plain.txt in their folders.
  EXPECT_EQ(Tree(dir / "out"), (std::map<std::string, Bytes>{{"plain.txt", TextLike(5000)}}));
  EXPECT_EQ(Tree(dir / "mixed"), (std::map<std::string, Bytes>{{"plain.txt", TextLike(5000)}}));
}

TEST_F(Cli, HostileNamesAndLinksInAZipAreRefusedAndNothingIsWrittenOutsideTheFolder) {
  // The hostile names are a parent step, an absolute path, a drive letter, a step back out of a
  // folder, and steps written with backslashes. The link entry is marked as made on Unix, with
  // mode 0120777, the Unix link type, in the top 16 bits of its external attributes.
  const std::string script =
      "import zipfile\n"
      "with zipfile.ZipFile('hostile.zip', 'w') as z:\n"
      "    z.writestr('good.txt', 'good')\n"
      "    for name in ['../escape.txt', '/absolute.txt', 'C:/drive.txt', 'sub/../../up.txt', 'a\\\\..\\\\..\\\\b.txt']:\n"
      "        z.writestr(name, 'attack')\n"
      "    link = zipfile.ZipInfo('link')\n"
      "    link.create_system = 3\n"
      "    link.external_attr = (0o120777 << 16)\n"
      "    z.writestr(link, '../../outside')\n"
      "    z.writestr('after.txt', 'after')\n";
  ASSERT_TRUE(Shell(dir, "python3 -c " + Quote(script)));
  fs::create_directories(dir / "in/out");
  // Run from in with the output folder in/out, so one step up lands in in and two land in the
  // test's folder, and Names watches both.
  const Result r = Run({"x", "../hostile.zip", "-o", "out"}, "cd in &&");
  EXPECT_EQ(r.status, 1) << r.err;
  // Six lines: five refused names and the link.
  EXPECT_EQ(CountLines(r.err), 6u) << r.err;
  for (const char* says : {"\"..\" would lead outside", "an absolute path", "Windows reads as a drive",
                           "it is a symbolic link, which is never made"})
    EXPECT_NE(r.err.find(says), std::string::npos) << says << "\n" << r.err;
  // Only good.txt and after.txt appear, beside hostile.zip and in. Any escape would have added a
  // name to this list.
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"hostile.zip", "in", "in/out", "in/out/after.txt",
                                                   "in/out/good.txt"}));
}

// Each option belongs to another format or is out of range. Each is a usage error with status 2,
// and no archive is created.
TEST_F(Cli, OptionsOfTheArchiversOwnFormatAreRefusedForZipAndLzh) {
  WriteAll(dir / "f.txt", Text("text"));
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"a", "x.zip", "f.txt", "-k", "5"}, "cannot lock entries of a ZIP archive"},
      {{"a", "x.lzh", "f.txt", "-k", "5"}, "cannot lock entries of a LZH archive"},
      {{"a", "x.zip", "f.txt", "-m", "2"}, "is packed with its own method"},
      {{"a", "x.zip", "f.txt", "--lzh-window", "32"}, "--lzh-window is for LZH archives"},
      {{"a", "x.vma", "f.txt", "--lzh-window", "32"}, "--lzh-window is for LZH archives"},
      {{"a", "x.lzh", "f.txt", "--lzh-window", "48"}, "must be 32 or 64"},
      {{"l", "x.zip", "--names", "no-such-page"}, "Unknown code page"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    ExpectOneLineError(r, c.says);
  }
  // Only f.txt exists, so no refused run left an archive or a temporary file.
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"f.txt"}));
}

TEST_F(Cli, PackingIntoAZipNeverReplacesAFileThatIsNoZip) {
  // A text file named .zip and a real LZH renamed to .zip must both be refused, and neither may be
  // replaced.
  WriteAll(dir / "notes.zip", Text("not an archive at all"));
  WriteAll(dir / "f.txt", Text("text"));
  ExpectOneLineError(Run({"a", "notes.zip", "f.txt"}), "it is not a ZIP archive");
  ASSERT_TRUE(Shell(dir, "jlha a real.lzh f.txt"));  // "lha" may name a tool that reads -q as the archive
  fs::copy_file(dir / "real.lzh", dir / "lzh_named.zip");
  ExpectOneLineError(Run({"a", "lzh_named.zip", "f.txt"}), "it is not a ZIP archive");
  EXPECT_EQ(ReadAll(dir / "notes.zip"), Text("not an archive at all"));
  EXPECT_EQ(ReadAll(dir / "lzh_named.zip"), ReadAll(dir / "real.lzh"));
}

// --- Writing ---

TEST_F(Cli, ZipArchivesWrittenAreReadByUnzipAndPythonAndLzhArchivesByLhasa) {
  MakeSourceTree();
  // Packing the same tree with two workers and with one must give the same bytes.
  ASSERT_EQ(Run({"a", "ours.zip", "src", "-q", "-j", "2"}).status, 0);
  ASSERT_EQ(Run({"a", "one_worker.zip", "src", "-q", "-j", "1"}).status, 0);
  EXPECT_EQ(ReadAll(dir / "ours.zip"), ReadAll(dir / "one_worker.zip")) << "the same archive for every number of workers";
  // unzip -t and Python's testzip check the CRC of every member. unzip then extracts the archive
  // for a byte comparison.
  EXPECT_TRUE(Shell(dir, "unzip -t ours.zip"));
  EXPECT_TRUE(Shell(dir, "python3 -c 'import zipfile; assert zipfile.ZipFile(\"ours.zip\").testzip() is None'"));
  EXPECT_TRUE(Shell(dir, "mkdir unzipped && cd unzipped && unzip -q ../ours.zip"));
  EXPECT_EQ(Tree(dir / "unzipped/src"), Tree(dir / "src"));

  // No window gives -lh5-, while 32 and 64 give -lh6- and -lh7-, which lhasa's verbose listing
  // shows.
  for (const auto& [window, method] : std::vector<std::pair<std::string, std::string>>{
           {"", "-lh5-"}, {"32", "-lh6-"}, {"64", "-lh7-"}}) {
    SCOPED_TRACE(method);
    const std::string archive = "ours" + window + ".lzh";
    // lhasa writes names as their bytes: written in UTF-8 they are the files' names.
    std::vector<std::string> args = {"a", archive, "src", "-q", "--names", "utf-8"};
    if (!window.empty()) args.insert(args.end(), {"--lzh-window", window});
    ASSERT_EQ(Run(args).status, 0);
    EXPECT_TRUE(Shell(dir, "lhasa t " + archive));
    // -- ends grep's options, since the method begins with a dash.
    EXPECT_TRUE(Shell(dir, "lhasa v " + archive + " | grep -q -- " + method));
    const fs::path out = dir / ("lhasa" + window);
    fs::create_directories(out);
    EXPECT_TRUE(Shell(out, "lhasa xq ../" + archive));
    EXPECT_EQ(Tree(out / "src"), Tree(dir / "src"));
  }
}

TEST_F(Cli, EmptyFoldersGoIntoZipAndLzhAsFoldersAndAFileThatCannotBePackedIsNamedAndSkipped) {
  fs::create_directories(dir / "tree/empty");
  WriteAll(dir / "tree/a.txt", Text("a"));
  // A backslash is legal in a Linux name, but entry names use it as the separator, so this file
  // cannot be packed.
  WriteAll(dir / "tree/back\\slash.txt", Text("b"));  // a Linux name no entry name can hold
  for (const std::string archive : {"t.zip", "t.lzh"}) {
    SCOPED_TRACE(archive);
    const Result packed = Run({"a", archive, "tree", "-q"});
    // Status 1 for the skipped file, yet the archive holds the rest, the empty folder included.
    EXPECT_EQ(packed.status, 1);
    EXPECT_NE(packed.err.find("skipped \"tree/back\\slash.txt\""), std::string::npos) << packed.err;
    const fs::path out = dir / ("out_" + archive);
    ASSERT_EQ(Run({"x", archive, "-o", out.string(), "-q"}).status, 0);
    EXPECT_TRUE(fs::is_directory(out / "tree/empty"));
    EXPECT_EQ(ReadAll(out / "tree/a.txt"), Text("a"));
    EXPECT_FALSE(fs::exists(out / "tree/back\\slash.txt"));
    // --stop-on-error refuses the pack before anything is written.
    EXPECT_EQ(Run({"a", "stopped_" + archive, "tree", "--stop-on-error"}).status, 1);
    EXPECT_FALSE(fs::exists(dir / ("stopped_" + archive)));
  }
}

// zip -9 packs both files. Adding old.txt and added.txt must replace old.txt and copy the deflate
// stream of big.txt untouched.
TEST_F(Cli, AddingToAZipCopiesItsEntriesAsStoredAndReplacesThoseOfTheSameName) {
  WriteAll(dir / "big.txt", TextLike(300000));
  WriteAll(dir / "old.txt", Text("old"));
  ASSERT_TRUE(Shell(dir, "zip -q -9 made.zip big.txt old.txt"));
  const std::map<std::string, std::string> before = ZipMemberBytes(dir, "made.zip");
  WriteAll(dir / "old.txt", Text("new contents"));
  WriteAll(dir / "added.txt", TextLike(1000));
  const Result r = Run({"a", "made.zip", "old.txt", "added.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The one entry kept is big.txt, the only old member not replaced.
  EXPECT_NE(r.out.find("keeping 1 entry"), std::string::npos) << r.out;
  const std::map<std::string, std::string> after = ZipMemberBytes(dir, "made.zip");
  // Three members: big.txt kept, old.txt replaced, added.txt new.
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after.at("big.txt"), before.at("big.txt")) << "zip's own deflate stream is kept, not packed again";
  ASSERT_TRUE(Shell(dir, "mkdir out && cd out && unzip -q ../made.zip"));
  EXPECT_EQ(ReadAll(dir / "out/old.txt"), Text("new contents"));
  EXPECT_EQ(ReadAll(dir / "out/big.txt"), TextLike(300000));
  EXPECT_EQ(ReadAll(dir / "out/added.txt"), TextLike(1000));
}

TEST_F(Cli, OldLzhNamesAreReadInTheCodePageChosen) {
  // A level-0 header with a stored member named in Shift-JIS, as old Japanese archivers wrote it,
  // built from the format's description.
  const std::string script =
      "import struct\n"
      "def crc16(data, crc=0):\n"
      "    for b in data:\n"
      "        crc ^= b\n"
      "        for _ in range(8): crc = (crc >> 1) ^ (0xA001 if crc & 1 else 0)\n"
      "    return crc\n"
      "name = 'テスト.txt'.encode('shift_jis'); data = b'shift-jis'\n"
      "body = b'-lh0-' + struct.pack('<IIIBBB', len(data), len(data), 0x52A00000, 0x20, 0, len(name)) + name + "
      "struct.pack('<H', crc16(data))\n"
      "open('sj.lzh', 'wb').write(bytes([len(body), sum(body) & 0xFF]) + body + data + b'\\0')\n";
  // lhasa t checks the hand-built file first. In the script, the first byte is the header's length
  // and the second the sum of the body's bytes modulo 256. Method -lh0- stores the data, whose CRC
  // is the reflected CRC-16 with 0xA001, and a zero byte ends the archive.
  ASSERT_TRUE(Shell(dir, "python3 -c " + Quote(script) + " && lhasa t sj.lzh"));
  const std::string japanese = "テスト.txt";
  // --names 932 reads the name bytes as Shift-JIS, which shows the Japanese name.
  const Result read932 = Run({"l", "sj.lzh", "--names", "932"});
  EXPECT_NE(read932.out.find(japanese), std::string::npos) << read932.out;
  // Without --names the same bytes are read in another code page, and the Japanese name does not
  // appear.
  const Result read866 = Run({"l", "sj.lzh"});
  EXPECT_EQ(read866.out.find(japanese), std::string::npos) << read866.out;
  // Extraction with 932 writes the file under its Japanese name in UTF-8.
  ASSERT_EQ(Run({"x", "sj.lzh", "--names", "932", "-o", "out", "-q"}).status, 0);
  EXPECT_EQ(ReadAll(dir / "out" / japanese), Text("shift-jis"));
}

// --- Deleting, updating, names outside Windows-1251 ---

// A ZIP or LZH made by another tool, which d and u write again and other tools then read.
struct Rewritten {
  const char* format;   // for the test's name
  const char* archive;  // the archive's name
  const char* make;     // makes it from the folder src
  const char* check;    // exits 0 when the archive is sound and extracts it into the folder theirs
};

// Makes the tool's archive from a dated tree, then has the same tool test and extract what the
// program rewrote.
class RewrittenArchive : public Cli, public ::testing::WithParamInterface<Rewritten> {
 protected:
  // The source tree with every file dated at, and the archive made of it.
  void MakeArchive(std::time_t at) {
    MakeSourceTree();
    fs::remove_all(dir / "src/Папка");  // jlha writes Cyrillic names as "?"
    // Every file and folder gets the same date, the one u compares file dates against.
    for (const auto& file : fs::recursive_directory_iterator(dir / "src")) SetTime(file.path(), at);
    ASSERT_TRUE(Shell(dir, GetParam().make)) << GetParam().make;
  }
  static void SetTime(const fs::path& file, std::time_t at) {
    const struct utimbuf times{at, at};
    ASSERT_EQ(utime(file.c_str(), &times), 0) << file;
  }
  // The other tool's verdict and extraction, which must hold exactly expected.
  void ExpectOthersRead(const std::map<std::string, Bytes>& expected) {
    // theirs is emptied first, so the comparison sees only this extraction.
    fs::remove_all(dir / "theirs");
    fs::create_directories(dir / "theirs");
    EXPECT_TRUE(Shell(dir, GetParam().check)) << GetParam().check;
    EXPECT_EQ(Tree(dir / "theirs/src"), expected);
  }
};

TEST_P(RewrittenArchive, DeleteLeavesOutTheEntriesChosenAndCopiesTheOthersAsStored) {
  MakeArchive(1600000000);
  const std::string archive = GetParam().archive;
  const Bytes made = ReadAll(dir / archive);
  const bool zip = std::string(GetParam().format) == "zip";
  // Only ZIP members can be read back raw through ZipMemberBytes, so for LZH the byte comparison
  // is skipped.
  const std::map<std::string, std::string> stored = zip ? ZipMemberBytes(dir, archive) : std::map<std::string, std::string>();

  // A name that matches nothing gives status 1 and is reported, and the archive is not rewritten.
  const Result none = Run({"d", archive, "src/no_such.txt"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find("Nothing deleted"), std::string::npos) << none.out;
  EXPECT_NE(none.err.find("src/no_such.txt"), std::string::npos) << none.err;
  EXPECT_EQ(ReadAll(dir / archive), made) << "an archive nothing is deleted from is not touched";

  // Deleting a.txt, the folder deep with its file random.bin, and a pattern that matches nothing.
  // The deletion happens, but the unmatched pattern still makes the status 1.
  const Result r = Run({"d", archive, "src/a.txt", "src/sub/deep", "src/missing*"});
  EXPECT_EQ(r.status, 1) << "a pattern that matches nothing is named";
  EXPECT_NE(r.err.find("src/missing*"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("Deleted "), std::string::npos) << r.out;
  std::map<std::string, Bytes> left = Tree(dir / "src");
  left.erase("a.txt");
  left.erase("sub/deep/random.bin");
  ExpectOthersRead(left);
  ASSERT_EQ(Run({"x", archive, "-o", "ours", "-q"}).status, 0);
  EXPECT_EQ(Tree(dir / "ours/src"), left);
  EXPECT_FALSE(fs::exists(dir / "ours/src/sub/deep")) << "the folder entry went with its files";
  if (zip) {
    const std::map<std::string, std::string> after = ZipMemberBytes(dir, archive);
    // Python's namelist must hold exactly four names, with neither a.txt nor the deep folder entry
    // among them.
    EXPECT_TRUE(Shell(dir, "python3 -c 'import zipfile, sys; n = set(zipfile.ZipFile(\"made.zip\").namelist()); "
                           "sys.exit(len(n) != 4 or \"src/a.txt\" in n or \"src/sub/deep/\" in n)'"))
        << "src/, empty, sub/ and runs.bin kept; a.txt, the folder deep/ and its file random.bin left out";
    // Each remaining member's stored bytes and method match the original, so nothing was packed
    // again.
    for (const auto& [name, bytes] : after) EXPECT_EQ(bytes, stored.at(name)) << name;
  }
  // No name ending in .part remains anywhere below the folder.
  for (const std::string& name : Names(dir)) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

TEST_P(RewrittenArchive, UpdatePacksOnlyNewAndNewerFilesAndKeepsTheRestAsStored) {
  const std::time_t packed = 1600000000;
  MakeArchive(packed);
  const std::string archive = GetParam().archive;
  const Bytes made = ReadAll(dir / archive);

  // All files still carry the archive's date, so u finds nothing newer and leaves the archive byte
  // for byte.
  const Result same = Run({"u", archive, "src"});
  ASSERT_EQ(same.status, 0) << same.err;
  EXPECT_NE(same.out.find("Nothing newer to pack"), std::string::npos) << same.out;
  EXPECT_EQ(ReadAll(dir / archive), made);

  const std::map<std::string, Bytes> old = Tree(dir / "src");
  // a.txt becomes 10 seconds newer and is packed. runs.bin changes but is dated 100 seconds
  // earlier, so its old entry stays. With new.txt added, 2 files are packed.
  WriteAll(dir / "src/a.txt", Text("changed later"));
  SetTime(dir / "src/a.txt", packed + 10);
  WriteAll(dir / "src/sub/runs.bin", Text("changed, but dated before the entry"));
  SetTime(dir / "src/sub/runs.bin", packed - 100);
  WriteAll(dir / "src/new.txt", Text("new"));
  const Result r = Run({"u", archive, "src"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Packed 2 files"), std::string::npos) << r.out;
  std::map<std::string, Bytes> expected = Tree(dir / "src");
  // The expected tree is the current one, but with the old bytes of runs.bin.
  expected["sub/runs.bin"] = old.at("sub/runs.bin");
  ExpectOthersRead(expected);
  ASSERT_EQ(Run({"x", archive, "-o", "ours", "-q"}).status, 0);
  EXPECT_EQ(Tree(dir / "ours/src"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RewrittenArchive,
    ::testing::Values(Rewritten{"zip", "made.zip", "zip -q -r made.zip src", "unzip -t made.zip && cd theirs && unzip -q ../made.zip"},
                      Rewritten{"lzh", "made.lzh", "jlha a made.lzh src", "lhasa t made.lzh && cd theirs && lhasa xq ../made.lzh"}),
    [](const ::testing::TestParamInfo<Rewritten>& info) { return std::string(info.param.format); });

// The name mixes characters that no single-byte code page holds. ZIP stores it as UTF-8, LZH needs
// a code page that has it, and the archiver's own format refuses it.
TEST_F(Cli, NamesOutsideWindows1251GoIntoZipAsUtf8AndIntoLzhInTheCodePageChosen) {
  const std::string name = "Привет_世界_😀.txt";  // Cyrillic, CJK and an emoji
  WriteAll(dir / "u" / name, Text("unicode\n"));
  WriteAll(dir / "u/plain.txt", Text("plain\n"));

  ASSERT_EQ(Run({"a", "u.zip", "u", "-q"}).status, 0);
  EXPECT_TRUE(Shell(dir, "unzip -t u.zip"));
  // Python reads the member by its UTF-8 name and must find its bytes.
  EXPECT_TRUE(Shell(dir, "python3 -c 'import zipfile, sys; z = zipfile.ZipFile(\"u.zip\"); "
                         "sys.exit(z.read(\"u/" + name + "\") != b\"unicode\\n\")'"));
  ASSERT_EQ(Run({"x", "u.zip", "-o", "zip_out", "-q"}).status, 0);
  EXPECT_EQ(Tree(dir / "zip_out/u"), Tree(dir / "u"));

  // lhasa writes names as their bytes: in UTF-8 they are the files' names.
  ASSERT_EQ(Run({"a", "utf8.lzh", "u", "-q", "--names", "utf-8"}).status, 0);
  fs::create_directories(dir / "lhasa_out");
  EXPECT_TRUE(Shell(dir / "lhasa_out", "lhasa t ../utf8.lzh && lhasa xq ../utf8.lzh"));
  EXPECT_EQ(Tree(dir / "lhasa_out/u"), Tree(dir / "u"));
  ASSERT_EQ(Run({"x", "utf8.lzh", "--names", "utf-8", "-o", "lzh_out", "-q"}).status, 0);
  EXPECT_EQ(Tree(dir / "lzh_out/u"), Tree(dir / "u"));

  // A code page that cannot hold the name: that file is named and left out, the rest packed.
  for (const char* page : {"866", "932"}) {
    SCOPED_TRACE(page);
    const std::string archive = std::string("cp") + page + ".lzh";
    // Neither code page holds every character of the name. Each packing skips that one file with
    // status 1 and one line naming the page, and plain.txt still goes in.
    const Result r = Run({"a", archive, "u", "-q", "--names", page});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(CountLines(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("skipped \"u/" + name + "\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("code page ") + page), std::string::npos) << r.err;
    ASSERT_EQ(Run({"x", archive, "-o", archive + "_out", "-q"}).status, 0);
    EXPECT_EQ(Tree(dir / (archive + "_out/u")), (std::map<std::string, Bytes>{{"plain.txt", Text("plain\n")}}));
  }
  // The archiver's own format still holds Windows-1251 names only.
  const Result own = Run({"a", "u.vma", "u", "-q"});
  // Windows-1251 has the Cyrillic part but not the rest, so the file is refused there too.
  EXPECT_EQ(own.status, 1);
  EXPECT_NE(own.err.find("outside Windows-1251"), std::string::npos) << own.err;
}

// --- The listener ---

class ZipListener : public Cli, public ::testing::WithParamInterface<int> {};

// Eight files of 50000 to 113000 bytes. The labels give their names as the listener hears them, in
// the archiver's own backslash form, which the ZIP's entries must match.
TEST_P(ZipListener, HearsTheTotalsAndEveryEntryInOrderAsForTheArchiversOwnFormat) {
  std::vector<std::string> labels;
  std::string zip = "zip -q t.zip";
  for (int i = 0; i < 8; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    WriteAll(dir / "src" / name, TextLike(50000 + 9000 * static_cast<size_t>(i)));
    labels.push_back("\\src\\" + name);
    zip += " src/" + name;
  }
  ASSERT_TRUE(Shell(dir, zip));
  const std::string archive = (dir / "t.zip").string();
  // Extraction and testing are called directly with the instance's worker count. They must report
  // all 8 entries written and none failed.
  const std::function<void(TOperationListener&)> operations[] = {
      [&](TOperationListener& listener) {
        EXPECT_EQ(ExtractArchive(archive, (dir / "out").string(), 0, {}, GetParam(), listener).Written, 8);
      },
      [&](TOperationListener& listener) { EXPECT_EQ(TestArchive(archive, 0, {}, GetParam(), listener).Failed, 0); },
  };
  for (const auto& operation : operations) {
    TRecordingListener first, second;
    // Each operation runs twice with a fresh listener, so a second run of the same operation must
    // report the same events.
    operation(first);
    operation(second);
    for (const TRecordingListener* listener : {&first, &second}) {
      // One totals call with 8 entries, each entry started and finished in archive order, at least
      // 8 progress reports, and no failures.
      ASSERT_EQ(listener->totals.size(), 1u);
      EXPECT_EQ(listener->totals[0].Entries, 8);
      EXPECT_EQ(listener->started, labels);
      EXPECT_EQ(listener->finished, labels);
      EXPECT_GE(listener->reports, 8);
      EXPECT_FALSE(listener->otherThread);
      EXPECT_FALSE(listener->overlapped);
      EXPECT_TRUE(listener->failures.empty());
    }
  }
  // out holds what the extraction runs wrote, which must match the source.
  EXPECT_EQ(Tree(dir / "out/src"), Tree(dir / "src"));

  // Packing a ZIP: the same events; a cancel leaves the archive as it was and no temporary file.
  TCommandLine line;
  // A command line built in code packs the same src folder into a new ZIP, quietly, with the
  // instance's workers.
  line.Verb = TVerb::Add;
  line.Archive = (dir / "packed.zip").string();
  line.Names = {(dir / "src").string()};
  line.Quiet = true;
  line.Workers = GetParam();
  TRecordingListener packing;
  // Status 0, with the same totals and per-entry order as when reading.
  EXPECT_EQ(AddToFormatArchive(line, formats::zip::ZipFormat(), packing), 0);
  ASSERT_EQ(packing.totals.size(), 1u);
  EXPECT_EQ(packing.totals[0].Entries, 8);
  EXPECT_EQ(packing.started, labels);
  EXPECT_EQ(packing.finished, labels);
  EXPECT_FALSE(packing.otherThread);
  EXPECT_FALSE(packing.overlapped);
  const Bytes packed = ReadAll(dir / "packed.zip");
  // This listener cancels on a progress report, set up with 4. The exception must leave the
  // earlier bytes of packed.zip and no .part file.
  TRecordingListener cancelPacking(TRecordingListener::TCancelWhen::Progress, 4);
  EXPECT_THROW(AddToFormatArchive(line, formats::zip::ZipFormat(), cancelPacking), EOperationCancelled);
  EXPECT_EQ(ReadAll(dir / "packed.zip"), packed);
  for (const std::string& name : Names(dir)) EXPECT_EQ(name.find(".part"), std::string::npos) << name;

  // A cancel while the third entry starts leaves the two before it and no temporary file.
  TRecordingListener cancelling(TRecordingListener::TCancelWhen::Started, 3);
  // The cancellation surfaces as EOperationCancelled, and the cancelled folder must hold no .part
  // file.
  EXPECT_THROW(ExtractArchive(archive, (dir / "cancelled").string(), 0, {}, GetParam(), cancelling),
               EOperationCancelled);
  for (const std::string& name : Names(dir / "cancelled"))
    EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

// Each listener test runs with one worker and with two.
INSTANTIATE_TEST_SUITE_P(Workers, ZipListener, ::testing::Values(1, 2));

}  // namespace

namespace {

// --- Every format through one reader ---

// The size each file of the source tree is listed with, by its name in one form ("src/a.txt"),
// from a listing's rows (the formats' listings differ in their heading, method and name form).
std::map<std::string, std::string> ListedSizes(const std::string& listing) {
  // The five files MakeSourceTree writes, in slash form.
  const std::set<std::string> files = {"src/a.txt", "src/empty", "src/Папка/файл.txt", "src/sub/deep/random.bin",
                                       "src/sub/runs.bin"};
  std::map<std::string, std::string> sizes;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    // A row's name runs from its first "src" onward, with backslashes turned to slashes, so each
    // format's name form compares alike.
    const size_t name = line.find("src");
    if (name == std::string::npos) continue;
    std::string shown = line.substr(name);
    std::replace(shown.begin(), shown.end(), '\\', '/');
    // Headings and folder rows match no file and are skipped.
    if (files.count(shown) == 0) continue;
    std::istringstream fields(line);
    // The size is read as the row's first field. A row ending in src\Папка\файл.txt, for example,
    // yields 21.
    fields >> sizes[shown];
  }
  return sizes;
}

TEST_F(Cli, OneTreePackedInEachFormatIsListedTestedExtractedAndPrintedAlike) {
  MakeSourceTree();
  const std::vector<std::string> archives = {"tree.vma", "tree.zip", "tree.lzh"};
  // 21 is the UTF-8 length of "привет, мир\n": twelve bytes for привет, two for the comma and
  // space, six for мир and one for the newline.
  const std::map<std::string, std::string> expected = {{"src/a.txt", "70000"}, {"src/empty", "0"},
                                                       {"src/Папка/файл.txt", "21"},
                                                       {"src/sub/deep/random.bin", "20000"},
                                                       {"src/sub/runs.bin", "50000"}};
  for (const std::string& archive : archives) {
    SCOPED_TRACE(archive);
    // Each archive is packed from the same tree, so listing, testing, extraction, dates and
    // printing must match across formats.
    ASSERT_EQ(Run({"a", archive, "src", "-q"}).status, 0);
    const Result listed = Run({"l", archive});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(ListedSizes(listed.out), expected) << listed.out;
    const Result tested = Run({"t", archive});
    EXPECT_EQ(tested.status, 0) << tested.err;
    const std::string out = "out-" + archive;
    ASSERT_EQ(Run({"x", archive, "-o", out, "-q"}).status, 0);
    EXPECT_EQ(Tree(dir / out / "src"), Tree(dir / "src"));
    struct stat runs;
    ASSERT_EQ(stat((dir / out / "src/sub/runs.bin").c_str(), &runs), 0);
    EXPECT_EQ(runs.st_mtime, knownTime);
    const Result printed = Run({"p", archive, "src/a.txt"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(Text(printed.out), ReadAll(dir / "src/a.txt"));
  }
}

}  // namespace
