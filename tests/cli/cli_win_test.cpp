// Vellamix.exe under Wine, driven as a Windows user drives it: each test runs the real program's
// verbs in a fresh folder through CreateProcess and checks what Windows then holds, through the
// Win32 API. What differs on Windows is tried here: attributes (read-only, hidden, system) kept
// both ways, read-only files and archives replaced, the archive recognised as an input whatever
// name reaches it, the archive "-" written to standard output and read from standard input (a
// file or a pipe, spooled into a file deleted on close), names Windows would take for a drive or a stream refused, Windows-1251 names,
// and workers on Windows threads giving the same archive and files as one. (Links in the target folder cannot be tried here: Wine's CreateSymbolicLink reports
// success and makes nothing, and Wine shows a Linux link to a folder as a plain folder.)
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/unit/hand_built_archive.h"

namespace {

using hand_built::Bytes;

// What a run of the program gave.
struct Result {
  DWORD status;     // exit code
  std::string out;  // standard output
  std::string err;  // standard error
};

// The program under test as Wine sees it: the build names its Linux path, which is on drive Z:.
std::string ProgramPath() {
  std::string path = std::string("Z:") + VELLAMIX_PROGRAM;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string ReadFileText(const std::string& path) {
  std::string text;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  CloseHandle(file);
  return text;
}

void WriteFileText(const std::string& path, const std::string& text, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), attributes)) << path;
}

// The archive with the time stamps it takes from the clock (the header's two, and each entry's
// packing time) set to zero.
std::string WithoutTimeStamps(std::string archive) {
  if (archive.size() < 800) return archive;
  std::fill(archive.begin() + 792, archive.begin() + 800, '\0');
  for (size_t at = 800; at + 804 <= archive.size();) {
    const auto* record = reinterpret_cast<const uint8_t*>(archive.data() + at);
    const size_t nameLength = static_cast<uint16_t>(record[0] | record[1] << 8);
    const size_t stored = hand_built::Get32(record + 272);
    std::fill_n(archive.begin() + static_cast<long>(at) + 800, 4, '\0');
    at += 804 + nameLength + stored;
  }
  return archive;
}

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()) & ~FILE_ATTRIBUTE_NOT_CONTENT_INDEXED; }

class WindowsCli : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "vellamix_cli_win_" + std::to_string(GetCurrentProcessId()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    RemoveTree(folder_);
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr)) << folder_;
  }
  void TearDown() override { RemoveTree(folder_); }

  // A path inside the test's folder.
  std::string At(const std::string& name) const { return folder_ + "\\" + name; }
  // Removes a folder of the test's folder with all it holds.
  void RemoveTreeAt(const std::string& name) const { RemoveTree(At(name)); }

  // Runs the program with the arguments in the test's folder; input is its standard input (by
  // default the test's own).
  Result Run(const std::vector<std::string>& args, HANDLE input = GetStdHandle(STD_INPUT_HANDLE)) {
    // Built with += only: GCC 12 warns wrongly about chains of + on strings.
    std::string command = "\"";
    command += ProgramPath();
    command += '"';
    for (const std::string& a : args) {
      command += " \"";
      command += a;
      command += '"';
    }
    const std::string outPath = folder_ + ".out", errPath = folder_ + ".err";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    Result r{~0u, "", ""};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder_.c_str(), &startup,
                       &process)) {
      WaitForSingleObject(process.hProcess, INFINITE);
      GetExitCodeProcess(process.hProcess, &r.status);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    r.out = ReadFileText(outPath);
    r.err = ReadFileText(errPath);
    DeleteFileA(outPath.c_str());
    DeleteFileA(errPath.c_str());
    return r;
  }

  static void ExpectOneLineError(const Result& r, const std::string& says) {
    EXPECT_NE(r.status, 0u);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }

  void WriteArchive(const std::string& name, const std::vector<hand_built::Entry>& entries) {
    hand_built::Header header;
    for (const hand_built::Entry& e : entries) header.totalSize += static_cast<int32_t>(e.data.size());
    const Bytes bytes = hand_built::ArchiveBytes(header, entries);
    WriteFileText(At(name), std::string(bytes.begin(), bytes.end()));
  }

  static hand_built::Entry Stored(const std::string& name, const std::string& text) {
    hand_built::Entry e;
    e.name = name;
    e.data.assign(text.begin(), text.end());
    e.checkSum = static_cast<int32_t>(hand_built::ByteSum(e.data));
    return e;
  }

 private:
  static void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string child = path + "\\" + name;
        SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
          RemoveTree(child);
        else if (!DeleteFileA(child.c_str()))
          RemoveDirectoryA(child.c_str());
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
  }

  std::string folder_;  // the test's folder
};

TEST_F(WindowsCli, AttributesComeBackAndReadOnlyHiddenAndSystemFilesAreReplaced) {
  CreateDirectoryA(At("src").c_str(), nullptr);
  const struct {
    const char* name;
    DWORD attributes;
    const char* listed;
  } files[] = {
      {"src\\plain.txt", FILE_ATTRIBUTE_ARCHIVE, "----A"},
      {"src\\read-only.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, "R---A"},
      {"src\\hidden.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, "-H--A"},
      {"src\\system.txt", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE, "--S-A"},
  };
  for (const auto& f : files) WriteFileText(At(f.name), std::string("contents of ") + f.name, f.attributes);
  const Result pack = Run({"a", "arc.vma", "src"});
  ASSERT_EQ(pack.status, 0u) << pack.err;
  const Result list = Run({"l", "arc.vma"});
  for (const auto& f : files)
    EXPECT_NE(list.out.find(std::string(f.listed) + "  -       \\" + f.name), std::string::npos) << f.name << list.out;
  for (int round = 0; round < 2; ++round) {  // the second round replaces what the first wrote (-y)
    SCOPED_TRACE(round);
    const Result extract = round == 0 ? Run({"x", "arc.vma", "-o", "out"}) : Run({"x", "arc.vma", "-o", "out", "-y"});
    ASSERT_EQ(extract.status, 0u) << extract.err;
    for (const auto& f : files) {
      EXPECT_EQ(Attributes(At(std::string("out\\") + f.name)), f.attributes) << f.name;
      EXPECT_EQ(ReadFileText(At(std::string("out\\") + f.name)), std::string("contents of ") + f.name);
    }
  }
}

TEST_F(WindowsCli, TheArchiveIsKnownAsAnInputWhateverNameReachesIt) {
  WriteFileText(At("f.txt"), "f");
  WriteFileText(At("g.txt"), "g");
  ASSERT_EQ(Run({"a", "arc.vma", "f.txt"}).status, 0u);
  const std::string before = ReadFileText(At("arc.vma"));
  for (const std::string& same : {std::string("ARC.VMA"), std::string(".\\arc.vma"), At("Arc.Vma")}) {
    ExpectOneLineError(Run({"a", "arc.vma", same}), "it is that archive itself");
    EXPECT_EQ(ReadFileText(At("arc.vma")), before);
  }
  // A read-only archive is refused, as zip and 7z refuse it, and stays as it was.
  ASSERT_TRUE(SetFileAttributesA(At("arc.vma").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  ExpectOneLineError(Run({"a", "arc.vma", "g.txt"}), "it is read-only");
  EXPECT_EQ(ReadFileText(At("arc.vma")), before);
  EXPECT_EQ(Attributes(At("arc.vma")), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(Run({"p", "arc.vma"}).out, "f");
}

TEST_F(WindowsCli, NamesWindowsWouldReadAsADriveOrAStreamAreRefusedAndTheOthersExtracted) {
  WriteArchive("names.vma", {Stored("\\good.txt", "good"), Stored("\\good.txt:hidden", "stream"),
                             Stored("\\C:\\evil.txt", "drive"), Stored("\\ctl\x01.txt", "control"),
                             Stored("\\Папка\\файл.txt", "кириллица")});
  const Result r = Run({"x", "names.vma", "-o", "out"});
  EXPECT_EQ(r.status, 1u);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 3) << r.err;
  for (const char* refused : {"\\good.txt:hidden", "\\C:\\evil.txt", "\\ctl\\x01.txt"})
    EXPECT_NE(r.err.find(std::string("Refusing entry \"") + refused + "\""), std::string::npos) << refused << r.err;
  EXPECT_EQ(ReadFileText(At("out\\good.txt")), "good");
  EXPECT_EQ(ReadFileText(At("out\\Папка\\файл.txt")), "кириллица");
  EXPECT_EQ(ReadFileText(At("out\\good.txt:hidden")), "<missing>");
  EXPECT_EQ(GetFileAttributesA(At("out\\evil.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  // Packing takes the name back as it was.
  const Result pack = Run({"a", "back.vma", "out\\Папка"});
  ASSERT_EQ(pack.status, 0u) << pack.err;
  EXPECT_EQ(Run({"p", "back.vma", "\\Папка\\файл.txt"}).out, "кириллица");
}

TEST_F(WindowsCli, WorkersMakeTheSameArchiveAndTheSameFilesAsOne) {
  CreateDirectoryA(At("src").c_str(), nullptr);
  CreateDirectoryA(At("src\\Папка").c_str(), nullptr);
  std::string large;
  for (int i = 0; large.size() < 600000; ++i) large += "line " + std::to_string(i % 97) + " of a large text\r\n";
  WriteFileText(At("src\\a-large.txt"), large);
  for (int i = 0; i < 24; ++i)
    WriteFileText(At("src\\Папка\\f" + std::to_string(i) + ".txt"), std::string(100 + 2000 * i, static_cast<char>('a' + i)),
                  i % 5 == 0 ? FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_ARCHIVE);
  ASSERT_EQ(Run({"a", "one.vma", "src", "-j", "1"}).status, 0u);
  const Result pack = Run({"a", "four.vma", "src", "-j", "4"});
  ASSERT_EQ(pack.status, 0u) << pack.err;
  EXPECT_EQ(WithoutTimeStamps(ReadFileText(At("four.vma"))), WithoutTimeStamps(ReadFileText(At("one.vma"))));
  const Result extract = Run({"x", "four.vma", "-o", "out", "-j", "4"});
  ASSERT_EQ(extract.status, 0u) << extract.err;
  EXPECT_EQ(ReadFileText(At("out\\src\\a-large.txt")), large);
  for (int i = 0; i < 24; ++i) {
    const std::string name = "src\\Папка\\f" + std::to_string(i) + ".txt";
    EXPECT_EQ(ReadFileText(At("out\\" + name)), ReadFileText(At(name))) << name;
    EXPECT_EQ(Attributes(At("out\\" + name)), Attributes(At(name))) << name;
  }
  // Names Windows takes for one, whatever their letter case, wait for one another as they would
  // for a single worker: the file "\Dir" stands where "\dir\x" needs a folder.
  WriteArchive("meet.vma", {Stored("\\Dir", "file"), Stored("\\dir\\x", "below"), Stored("\\ДОМ", "upper"),
                            Stored("\\дом", "lower")});
  Result first;
  for (const char* workers : {"1", "4"}) {
    SCOPED_TRACE(workers);
    RemoveTreeAt("meet");
    const Result r = Run({"x", "meet.vma", "-o", "meet", "-j", workers, "-y"});  // "\дом" replaces "\ДОМ"
    EXPECT_EQ(r.status, 1u);
    EXPECT_NE(r.err.find("Refusing entry \"\\dir\\x\""), std::string::npos) << r.err;
    EXPECT_EQ(ReadFileText(At("meet\\Dir")), "file");
    EXPECT_EQ(ReadFileText(At("meet\\дом")), "lower");
    if (first.err.empty()) first = r;
    EXPECT_EQ(r.err, first.err);
    EXPECT_EQ(r.out, first.out);
  }
}

// Writes the bytes into the pipe and closes it, on a thread of its own: the reader takes them.
struct TPipeFeed {
  HANDLE pipe;        // the pipe's writing end, closed when all is written
  std::string bytes;  // what goes through it
};

DWORD WINAPI FeedPipe(void* parameter) {
  auto* feed = static_cast<TPipeFeed*>(parameter);
  DWORD written = 0;
  for (size_t at = 0; at < feed->bytes.size(); at += written)
    if (!WriteFile(feed->pipe, feed->bytes.data() + at, static_cast<DWORD>(feed->bytes.size() - at), &written, nullptr))
      break;
  CloseHandle(feed->pipe);
  return 0;
}

// The program's spools of standard input left in the temporary folder.
int SpoolsLeft() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((std::string(temp) + "vellamix-input-*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do ++count;
  while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

TEST_F(WindowsCli, TheArchiveDashIsStandardOutputForPackingAndStandardInputForReading) {
  CreateDirectoryA(At("src").c_str(), nullptr);
  WriteFileText(At("src\\one.txt"), "one");
  WriteFileText(At("src\\many.txt"), std::string(300000, 'x') + "many");
  const Result packed = Run({"a", "-", "src"});
  ASSERT_EQ(packed.status, 0u) << packed.err;
  EXPECT_NE(packed.err.find("Packed 2 files into \"-\""), std::string::npos) << packed.err;
  ASSERT_GT(packed.out.size(), 800u);
  EXPECT_EQ(packed.out.substr(0, 3), "st\x1A");  // the archive's first bytes, nothing before them
  WriteFileText(At("piped.vma"), packed.out);

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  for (const bool throughPipe : {false, true}) {
    SCOPED_TRACE(throughPipe ? "a pipe" : "a file");
    const std::string out = throughPipe ? "out_pipe" : "out_file";
    HANDLE input = INVALID_HANDLE_VALUE, feeder = nullptr;
    TPipeFeed feed{nullptr, packed.out};
    if (throughPipe) {
      ASSERT_TRUE(CreatePipe(&input, &feed.pipe, &inherit, 0));
      SetHandleInformation(feed.pipe, HANDLE_FLAG_INHERIT, 0);  // the program sees the end of the pipe
      feeder = CreateThread(nullptr, 0, FeedPipe, &feed, 0, nullptr);
    } else {
      input = CreateFileA(At("piped.vma").c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
    }
    ASSERT_NE(input, INVALID_HANDLE_VALUE);
    const Result extracted = Run({"x", "-", "-o", out}, input);
    if (feeder != nullptr) {
      WaitForSingleObject(feeder, INFINITE);
      CloseHandle(feeder);
    }
    CloseHandle(input);
    EXPECT_EQ(extracted.status, 0u) << extracted.err;
    EXPECT_EQ(ReadFileText(At(out + "\\src\\one.txt")), "one");
    EXPECT_EQ(ReadFileText(At(out + "\\src\\many.txt")), std::string(300000, 'x') + "many");
    EXPECT_EQ(SpoolsLeft(), 0);
  }
}

}  // namespace
