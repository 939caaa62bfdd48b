// The vellamix program, driven as a user drives it: every verb in a temporary folder, Cyrillic
// names, keys, refusal of entry names that reach outside the target folder, failure messages and
// exit statuses, and no half-written archive or file after a failed write.
//
// What `vellamix a` writes is also read here by an independent reader of the format's byte
// layout, written from the format's description without the archive component.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

struct Result {
  int status;          // exit status
  std::string out;     // standard output
  std::string err;     // standard error
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const Bytes& b) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes RandomBytes(size_t n, unsigned seed) {
  Bytes b(n);
  std::mt19937 rng(seed);
  for (auto& x : b) x = static_cast<uint8_t>(rng());
  return b;
}

Bytes TextLike(size_t n) {
  std::string s;
  for (int i = 0; s.size() < n; ++i) s += "line " + std::to_string(i % 97) + " of the packed text\n";
  s.resize(n);
  return Text(s);
}

uint32_t ByteSum(const Bytes& b) {
  uint32_t s = 0;
  for (uint8_t x : b) s += x;
  return s;
}

// The DOS stamp of a local time, as the format stores it.
uint32_t DosStamp(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return static_cast<uint32_t>(((tm.tm_year - 80) << 25) | ((tm.tm_mon + 1) << 21) | (tm.tm_mday << 16) |
                               (tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

// --- The independent reader ---

uint32_t Le32(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b.at(at)) | static_cast<uint32_t>(b.at(at + 1)) << 8 |
         static_cast<uint32_t>(b.at(at + 2)) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}

std::string ShortText(const Bytes& b, size_t at) { return std::string(b.begin() + static_cast<long>(at) + 1, b.begin() + static_cast<long>(at) + 1 + b.at(at)); }

struct RawHeader {
  std::string compressId;
  int32_t totalSize;
  uint8_t archiveType;
  std::string comment;
  int32_t keyMode;
};

struct RawEntry {
  std::string name;  // Windows-1251 bytes
  uint32_t fileDate;
  uint16_t attributes;
  int32_t expandedSize, compressedSize, checkSum, keyMode;
  uint8_t method;
  std::string packerName;
  size_t dataOffset;
};

struct RawArchive {
  RawHeader header;
  std::vector<RawEntry> entries;
};

RawArchive ReadRaw(const Bytes& b) {
  RawArchive a;
  EXPECT_GE(b.size(), 800u);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 3), (Bytes{0x73, 0x74, 0x1A}));
  a.header.compressId.assign(b.begin() + 3, b.begin() + 8);
  a.header.totalSize = static_cast<int32_t>(Le32(b, 8));
  a.header.archiveType = b.at(12);
  a.header.comment = ShortText(b, 13);
  a.header.keyMode = static_cast<int32_t>(Le32(b, 276));
  EXPECT_EQ(Le32(b, 792), Le32(b, 796));
  size_t at = 800;
  while (at < b.size()) {
    RawEntry e;
    const int nameLength = static_cast<int16_t>(b.at(at) | b.at(at + 1) << 8);
    e.fileDate = Le32(b, at + 260);
    e.attributes = static_cast<uint16_t>(b.at(at + 264) | b.at(at + 265) << 8);
    e.expandedSize = static_cast<int32_t>(Le32(b, at + 268));
    e.compressedSize = static_cast<int32_t>(Le32(b, at + 272));
    e.method = b.at(at + 276);
    e.checkSum = static_cast<int32_t>(Le32(b, at + 280));
    e.keyMode = static_cast<int32_t>(Le32(b, at + 284));
    e.packerName = ShortText(b, at + 288);
    e.name.assign(b.begin() + static_cast<long>(at) + 804, b.begin() + static_cast<long>(at) + 804 + nameLength);
    e.dataOffset = at + 804 + static_cast<size_t>(nameLength);
    at = e.dataOffset + static_cast<size_t>(e.compressedSize);
    EXPECT_LE(at, b.size());
    a.entries.push_back(e);
  }
  EXPECT_EQ(at, b.size()) << "the last entry must end at the end of the file";
  return a;
}

// Builds an archive of stored entries byte by byte (for names the program must refuse).
Bytes StoredArchive(const std::vector<std::pair<std::string, Bytes>>& entries) {
  Bytes b(800, 0);
  b[0] = 0x73, b[1] = 0x74, b[2] = 0x1A;
  std::memcpy(&b[3], "$none", 5);
  uint32_t total = 0;
  for (const auto& e : entries) total += static_cast<uint32_t>(e.second.size());
  for (int i = 0; i < 4; ++i) b[8 + i] = static_cast<uint8_t>(total >> (8 * i));
  b[12] = 1;
  for (const auto& [name, data] : entries) {
    Bytes r(804, 0);
    r[0] = static_cast<uint8_t>(name.size());
    const uint32_t fields[][2] = {{260, 0x2B3C4D5E}, {264, 0x20}, {268, static_cast<uint32_t>(data.size())},
                                  {272, static_cast<uint32_t>(data.size())}, {280, ByteSum(data)}};
    for (const auto& f : fields)
      for (int i = 0; i < 4; ++i) r[f[0] + static_cast<uint32_t>(i)] = static_cast<uint8_t>(f[1] >> (8 * i));
    r[266] = r[267] = 0;
    b.insert(b.end(), r.begin(), r.end());
    b.insert(b.end(), name.begin(), name.end());
    b.insert(b.end(), data.begin(), data.end());
  }
  return b;
}

// --- The fixture: a fresh folder per test ---

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vellamix_cli_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) {
      std::system(("chmod -R u+w " + Quote(dir.string())).c_str());
      fs::remove_all(dir);
    }
  }

  // Runs vellamix with the arguments in the test's folder; prefix goes before it in the shell.
  Result Run(const std::vector<std::string>& args, const std::string& prefix = "") {
    std::string command = "cd ";
    command += Quote(dir.string());
    command += " && ";
    command += prefix;
    command += " ";
    command += Quote(VELLAMIX_PROGRAM);
    for (const auto& a : args) {
      command += ' ';
      command += Quote(a);
    }
    command += " >";
    command += Quote((dir / ".out").string());
    command += " 2>";
    command += Quote((dir / ".err").string());
    const std::string shell = "sh -c " + Quote(command);
    const int raw = std::system(shell.c_str());
    Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", ""};
    const Bytes out = ReadAll(dir / ".out"), err = ReadAll(dir / ".err");
    r.out.assign(out.begin(), out.end());
    r.err.assign(err.begin(), err.end());
    fs::remove(dir / ".out");
    fs::remove(dir / ".err");
    return r;
  }

  // Runs vellamix on a pseudo-terminal (through script(1)) and returns what the terminal showed.
  std::string RunOnTerminal(const std::vector<std::string>& args) {
    std::string inner = Quote(VELLAMIX_PROGRAM);
    for (const auto& a : args) {
      inner += ' ';
      inner += Quote(a);
    }
    std::string command = "cd ";
    command += Quote(dir.string());
    command += " && script -qec ";
    command += Quote(inner);
    command += " /dev/null >";
    command += Quote((dir / ".tty").string());
    command += " 2>&1 </dev/null";
    const std::string shell = "sh -c " + Quote(command);
    EXPECT_EQ(std::system(shell.c_str()), 0);
    const Bytes shown = ReadAll(dir / ".tty");
    fs::remove(dir / ".tty");
    return std::string(shown.begin(), shown.end());
  }

  // Files below a folder with their contents, by relative path.
  static std::map<std::string, Bytes> Tree(const fs::path& root) {
    std::map<std::string, Bytes> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = ReadAll(e.path());
    return files;
  }

  // A source tree with Cyrillic names, an empty file, random and text data, a read-only file with
  // a known date.
  void MakeSourceTree() {
    WriteAll(dir / "src/a.txt", TextLike(70000));
    WriteAll(dir / "src/empty", {});
    WriteAll(dir / "src/Папка/файл.txt", Text("привет, мир\n"));
    WriteAll(dir / "src/sub/deep/random.bin", RandomBytes(20000, 3));
    WriteAll(dir / "src/sub/runs.bin", Bytes(50000, 0x41));
    knownTime = 989800000;  // 2001-05-14
    const struct utimbuf times{knownTime, knownTime};
    utime((dir / "src/sub/runs.bin").c_str(), &times);
    chmod((dir / "src/sub/runs.bin").c_str(), 0444);
  }

  static void ExpectOneLineError(const Result& r, const std::string& says) {
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("vellamix: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }

  fs::path dir;
  std::time_t knownTime = 0;
};

TEST_F(Cli, HelpAndCommandLineMistakes) {
  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("vellamix a ARCHIVE PATH..."), std::string::npos);
  EXPECT_NE(help.out.find("/fi FOLDER"), std::string::npos);
  const struct {
    std::vector<std::string> args;
    const char* says;
  } mistakes[] = {{{}, "Nothing to do"},
                  {{"z", "x.vma"}, "Unknown command"},
                  {{"l"}, "Which archive?"},
                  {{"a", "x.vma"}, "Nothing to pack"},
                  {{"a", "x.vma", "f", "-m", "3"}, "method must be 0, 1, 2 or 4"},
                  {{"l", "x.vma", "-k", "abc"}, "32-bit number"},
                  {{"a", "x.vma", "f", "-k", "-4"}, "positive"},
                  {{"l", "x.vma", "-o", "d"}, "-o is for extracting"},
                  {{"t", "x.vma", "-z"}, "Unknown option"}};
  for (const auto& m : mistakes) {
    const Result r = Run(m.args);
    EXPECT_EQ(r.status, 2) << m.says;
    ExpectOneLineError(r, m.says);
  }
}

class CliMethods : public Cli, public ::testing::WithParamInterface<int> {};

TEST_P(CliMethods, PackListTestExtractRoundTrip) {
  const std::string method = std::to_string(GetParam());
  MakeSourceTree();
  const Result add = Run({"a", "arc.vma", "src", "-m", method, "-c", "Комментарий"});
  ASSERT_EQ(add.status, 0) << add.err;
  EXPECT_EQ(add.err, "");  // no progress line when standard error is not a terminal
  EXPECT_NE(add.out.find("Packed 5 files"), std::string::npos) << add.out;

  const Result list = Run({"l", "arc.vma"});
  ASSERT_EQ(list.status, 0) << list.err;
  for (const char* name : {"\\src\\a.txt", "\\src\\empty", "\\src\\Папка\\файл.txt", "\\src\\sub\\deep\\random.bin",
                           "\\src\\sub\\runs.bin", "Комментарий", "5 entries", "R---A"})
    EXPECT_NE(list.out.find(name), std::string::npos) << name << "\n" << list.out;

  const Result test = Run({"t", "arc.vma"});
  EXPECT_EQ(test.status, 0) << test.err;
  EXPECT_NE(test.out.find("All 5 entries OK"), std::string::npos);

  const Result extract = Run({"x", "arc.vma", "-o", "out"});
  ASSERT_EQ(extract.status, 0) << extract.err;
  EXPECT_EQ(Tree(dir / "out/src"), Tree(dir / "src"));
  struct stat info;
  ASSERT_EQ(stat((dir / "out/src/sub/runs.bin").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, knownTime);  // an even second: exact in the two-second stamp
  EXPECT_EQ(info.st_mode & 0222, 0u);    // read-only kept
  ASSERT_EQ(stat((dir / "out/src/a.txt").c_str(), &info), 0);
  EXPECT_NE(info.st_mode & 0200, 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, CliMethods, ::testing::Values(0, 1, 2, 4));

TEST_F(Cli, ProgressLineOnlyOnATerminalAndNotWithQ) {
  WriteAll(dir / "big.txt", TextLike(300000));
  ASSERT_EQ(Run({"a", "big.vma", "big.txt", "-m", "2"}).status, 0);
  const std::string shown = RunOnTerminal({"t", "big.vma"});
  EXPECT_NE(shown.find("\\big.txt  100%"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\r"), std::string::npos);
  EXPECT_NE(shown.find("All 1 entry OK"), std::string::npos) << shown;
  const std::string quiet = RunOnTerminal({"t", "big.vma", "-q"});
  EXPECT_EQ(quiet.find('%'), std::string::npos) << quiet;
  EXPECT_NE(quiet.find("All 1 entry OK"), std::string::npos) << quiet;
}

TEST_F(Cli, IndependentReaderSeesWhatWasPacked) {
  MakeSourceTree();
  ASSERT_EQ(Run({"a", "arc.vma", "src/a.txt", "src/Папка", "src/sub", "-c", "note"}).status, 0);
  const Bytes raw = ReadAll(dir / "arc.vma");
  const RawArchive a = ReadRaw(raw);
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
    EXPECT_EQ(e.attributes, (info.st_mode & 0200) ? 0x20 : 0x21);
    if (e.method == 0) {
      const auto start = raw.begin() + static_cast<long>(e.dataOffset);
      EXPECT_EQ(Bytes(start, start + e.compressedSize), data);
    }
    total += e.expandedSize;
  }
  EXPECT_EQ(a.entries[0].method, 4);   // text shrinks
  EXPECT_EQ(a.entries[3].method, 0);   // random data is stored
  EXPECT_EQ(a.header.totalSize, total);
}

TEST_F(Cli, KeyLocksEntriesAndIsNeededToOpenThem) {
  WriteAll(dir / "secret.txt", TextLike(40000));
  ASSERT_EQ(Run({"a", "arc.vma", "secret.txt", "-k", "12345", "-m", "2"}).status, 0);
  const RawArchive a = ReadRaw(ReadAll(dir / "arc.vma"));
  EXPECT_EQ(a.header.keyMode, 2);
  ASSERT_EQ(a.entries.size(), 1u);
  EXPECT_EQ(a.entries[0].keyMode, 2);
  EXPECT_EQ(static_cast<uint32_t>(a.entries[0].checkSum), ByteSum(TextLike(40000)) + 12345u);

  EXPECT_NE(Run({"l", "arc.vma"}).out.find("locked"), std::string::npos);
  ExpectOneLineError(Run({"t", "arc.vma"}), "Файл закрыт. Требуется корректный ключ.");
  ExpectOneLineError(Run({"x", "arc.vma", "-o", "out", "-k", "54321"}), "Требуется корректный ключ");
  EXPECT_FALSE(fs::exists(dir / "out/secret.txt"));
  EXPECT_EQ(Run({"t", "arc.vma", "-k", "12345"}).status, 0);
  const Result print = Run({"p", "arc.vma", "-k", "0x3039"});
  EXPECT_EQ(print.status, 0);
  EXPECT_EQ(Text(print.out), TextLike(40000));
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
  EXPECT_EQ(Text(Run({"p", "arc.vma"}).out), all);
  EXPECT_EQ(Run({"p", "arc.vma", "\\Три.txt"}).out, "третий");
  EXPECT_EQ(Run({"p", "arc.vma", "ONE", "Три.txt"}).out, "first\r\nтретий");  // A-Z without regard to case
  const Result missing = Run({"p", "arc.vma", "one", "три.txt"});  // Cyrillic case matters
  ExpectOneLineError(missing, "No entry named \"\\три.txt\"");
  EXPECT_EQ(missing.out, "");
}

TEST_F(Cli, EntryNamesReachingOutsideTheTargetAreRefused) {
  const char* names[] = {"\\..\\evil",   "\\a\\..\\..\\evil", "..\\evil",  "\\a/../../evil", "C:\\evil",
                         "\\C:evil",     "\\\\server\\share", "//x",       "\\a\\\\b",       "",
                         "\\a\\.\\b",    "\\bad\x01name"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    fs::remove_all(dir / "out");
    WriteAll(dir / "bad.vma", StoredArchive({{"\\good.txt", Text("fine")}, {name, Text("evil")}}));
    const Result r = Run({"x", "bad.vma", "-o", "out"});
    ExpectOneLineError(r, "Refusing entry");
    EXPECT_FALSE(fs::exists(dir / "out/good.txt")) << "names are checked before anything is written";
    EXPECT_FALSE(fs::exists(dir / "evil"));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "evil"));
  }
  // Opening it makes no folder either.
  const Result open = Run({"bad.vma"});
  ExpectOneLineError(open, "Refusing entry");
  EXPECT_FALSE(fs::exists(dir / "bad"));
}

TEST_F(Cli, ExtractingAgainReplacesReadOnlyFilesAndLaterDuplicatesWin) {
  WriteAll(dir / "dup.vma", StoredArchive({{"\\same.txt", Text("first")}, {"\\d\\x", Text("x")},
                                           {"\\same.txt", Text("second")}}));
  ASSERT_EQ(Run({"x", "dup.vma", "-o", "out"}).status, 0);
  EXPECT_EQ(ReadAll(dir / "out/same.txt"), Text("second"));
  chmod((dir / "out/same.txt").c_str(), 0444);
  const Result again = Run({"x", "dup.vma", "-o", "out"});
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
  const Result second = Run({(dir / "Архив.vma").string()});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find("Архив (2)"), std::string::npos) << second.out;
  EXPECT_EQ(Tree(dir / "Архив (2)"), Tree(dir / "Архив"));
}

TEST_F(Cli, PackingAFolderWritesFolderVmaBesideIt) {
  MakeSourceTree();
  const Result r = Run({"/fi", (dir / "src").string() + "/"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("src.vma"), std::string::npos);
  const RawArchive a = ReadRaw(ReadAll(dir / "src.vma"));
  ASSERT_EQ(a.entries.size(), 5u);
  EXPECT_EQ(a.entries[0].name, "\\a.txt");  // relative to the folder itself
  EXPECT_EQ(Run({"src.vma"}).status, 0);
  EXPECT_EQ(Tree(dir / "src (2)"), Tree(dir / "src"));  // "src" is taken by the source folder
}

TEST_F(Cli, FailuresGiveOneLineAndNonZeroStatus) {
  WriteAll(dir / "garbage.vma", RandomBytes(5000, 1));
  WriteAll(dir / "short.vma", Bytes(100, 0x73));
  WriteAll(dir / "f.txt", TextLike(30000));
  ASSERT_EQ(Run({"a", "good.vma", "f.txt"}).status, 0);
  Bytes cut = ReadAll(dir / "good.vma");
  cut.resize(cut.size() - 10);
  WriteAll(dir / "cut.vma", cut);
  Bytes partial = ReadAll(dir / "good.vma");
  partial.resize(800 + 400);
  WriteAll(dir / "partial.vma", partial);

  ExpectOneLineError(Run({"l", "missing.vma"}), "Cannot open file \"missing.vma\"");
  ExpectOneLineError(Run({"t", "garbage.vma"}), "Can't recognize compressed file header");
  ExpectOneLineError(Run({"l", "short.vma"}), "Can't recognize compressed file header");
  ExpectOneLineError(Run({"t", "cut.vma"}), "runs past the end");
  ExpectOneLineError(Run({"l", "partial.vma"}), "do not form a whole entry");
  ExpectOneLineError(Run({"a", "new.vma", "nothing-here"}), "no such file or folder");
  EXPECT_FALSE(fs::exists(dir / "new.vma"));
  ExpectOneLineError(Run({"x", "good.vma", "-o", "f.txt/sub"}), "f.txt");
}

TEST_F(Cli, FailedWritesLeaveNoHalfWrittenArchiveOrFile) {
  WriteAll(dir / "big.bin", RandomBytes(300000, 5));
  WriteAll(dir / "small.txt", Text("small"));
  ASSERT_EQ(Run({"a", "arc.vma", "small.txt"}).status, 0);
  const Bytes before = ReadAll(dir / "arc.vma");
  // A file-size limit of 100 KB makes the write fail part-way (the signal is ignored, so the
  // write itself reports the failure).
  const std::string limited = "trap '' XFSZ; ulimit -f 200;";
  const Result pack = Run({"a", "arc.vma", "big.bin"}, limited);
  ExpectOneLineError(pack, "");
  EXPECT_EQ(ReadAll(dir / "arc.vma"), before) << "the old archive stays whole";

  ASSERT_EQ(Run({"a", "big.vma", "big.bin", "-m", "0"}).status, 0);
  const Result extract = Run({"x", "big.vma", "-o", "out"}, limited);
  ExpectOneLineError(extract, "");
  EXPECT_FALSE(fs::exists(dir / "out/big.bin"));
  for (const auto& e : fs::recursive_directory_iterator(dir))
    EXPECT_NE(e.path().extension(), ".part") << "temporary file left: " << e.path();
}

}  // namespace
