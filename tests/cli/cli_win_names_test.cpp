// Names outside Windows-1251 through Vellamix.exe under Wine: the program is started with a UTF-16
// command line (CreateProcessW), its files are looked at through the wide functions, and what it
// writes to a file is read as UTF-8. A ZIP made by Python's zipfile (UTF-8 names, flagged) and a
// ZIP and an LZH made by the program itself from files so named are listed, extracted and chosen
// from by pattern; the archiver's own format, which holds Windows-1251 names only, leaves such a
// file out with a message and packs the rest.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// What a run of the program gave.
struct Result {
  DWORD status;     // exit code
  std::string out;  // standard output, as written (UTF-8)
  std::string err;  // standard error, as written (UTF-8)
};

const std::wstring kMixed = L"Привет_日本語_😀.txt";  // Cyrillic, CJK and an emoji
const std::wstring kFolder = L"日本";                  // a folder named in CJK
const std::wstring kInFolder = L"二.txt";              // the file in it

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

// A path the build names on Linux, as Wine sees it on drive Z:.
std::wstring FromBuild(const char* linuxPath) {
  std::wstring path = L"Z:";
  for (const char* c = linuxPath; *c != '\0'; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

std::string ReadBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << Utf8(path);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Every file below folder, by its path below it, as the wide search spells it.
void CollectFiles(const std::wstring& folder, const std::wstring& prefix, std::set<std::wstring>& out) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      CollectFiles(folder + L"\\" + name, prefix + name + L"\\", out);
    else
      out.insert(prefix + name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

std::set<std::wstring> FilesBelow(const std::wstring& folder) {
  std::set<std::wstring> files;
  CollectFiles(folder, L"", files);
  return files;
}

void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(child);
      else
        DeleteFileW(child.c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}

class WindowsNames : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"vellamix_names_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
              std::to_wstring(++made_);
    RemoveTree(folder_);
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
  }
  void TearDown() override { RemoveTree(folder_); }

  std::wstring At(const std::wstring& name) const { return folder_ + L"\\" + name; }

  // Runs the program with the arguments in the test's folder, its output into files.
  Result Run(const std::vector<std::wstring>& args) {
    std::wstring command = L"\"" + FromBuild(VELLAMIX_PROGRAM) + L"\"";
    for (const std::wstring& a : args) command += L" \"" + a + L"\"";
    const std::wstring outPath = folder_ + L".out", errPath = folder_ + L".err";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    Result r{~0u, "", ""};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder_.c_str(), &startup,
                       &process)) {
      WaitForSingleObject(process.hProcess, INFINITE);
      GetExitCodeProcess(process.hProcess, &r.status);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    r.out = ReadBytes(outPath);
    r.err = ReadBytes(errPath);
    DeleteFileW(outPath.c_str());
    DeleteFileW(errPath.c_str());
    return r;
  }

  // The three files every archive of the tests holds, at the test folder's top.
  void WriteSources() {
    WriteBytes(At(kMixed), "mixed");
    ASSERT_TRUE(CreateDirectoryW(At(kFolder).c_str(), nullptr));
    WriteBytes(At(kFolder + L"\\" + kInFolder), "two");
    WriteBytes(At(L"plain.txt"), "plain");
  }

 private:
  static inline int made_ = 0;  // test folders made by this process so far
  std::wstring folder_;         // the test's folder
};

// An archive of another format with names outside Windows-1251: how it was made.
struct Made {
  const char* what;                   // for the trace
  std::wstring archive;               // its name in the test folder
  std::vector<std::wstring> packing;  // the command that makes it from the sources; none: Python's
  std::vector<std::wstring> reading;  // what reading it needs besides the archive
};

TEST_F(WindowsNames, ZipAndLzhEntriesOutside1251AreListedExtractedWholeAndChosenByPatternsOfCharacters) {
  WriteSources();
  const Made made[] = {
      {"a ZIP of Python's zipfile", L"python.zip", {}, {}},
      {"a ZIP of ours", L"ours.zip", {L"a", L"ours.zip", kMixed, kFolder, L"plain.txt", L"-q"}, {}},
      {"an LZH of ours in UTF-8",
       L"ours.lzh",
       {L"a", L"ours.lzh", kMixed, kFolder, L"plain.txt", L"-q", L"--names", L"utf-8"},
       {L"--names", L"utf-8"}},
  };
  const std::set<std::wstring> every = {kMixed, kFolder + L"\\" + kInFolder, L"plain.txt"};
  for (const Made& m : made) {
    SCOPED_TRACE(m.what);
    if (m.packing.empty()) {
      ASSERT_TRUE(CopyFileW(FromBuild(VELLAMIX_NAMES_ZIP).c_str(), At(m.archive).c_str(), FALSE));
    } else {
      const Result packed = Run(m.packing);
      ASSERT_EQ(packed.status, 0u) << packed.err;
    }
    const auto with = [&](std::vector<std::wstring> args) {
      args.insert(args.end(), m.reading.begin(), m.reading.end());
      return Run(args);
    };

    // The listing (written to a file: UTF-8) names each entry whole, as the archive spells it.
    const Result list = with({L"l", m.archive});
    EXPECT_EQ(list.status, 0u) << list.err;
    for (const std::wstring& name : {kMixed, kFolder + L"/" + kInFolder, std::wstring(L"plain.txt")})
      EXPECT_NE(list.out.find("  " + Utf8(name)), std::string::npos) << list.out;

    // Extraction writes exactly those files, as the wide search finds them.
    const std::wstring out = m.archive + L"_out";
    const Result extracted = with({L"x", m.archive, L"-o", out, L"-q"});
    EXPECT_EQ(extracted.status, 0u) << extracted.err;
    EXPECT_EQ(FilesBelow(At(out)), every);
    EXPECT_EQ(ReadBytes(At(out + L"\\" + kMixed)), "mixed");
    EXPECT_EQ(ReadBytes(At(out + L"\\" + kFolder + L"\\" + kInFolder)), "two");

    // Patterns match by character: "?" is one CJK character, letter case folds for Cyrillic.
    const struct {
      std::wstring pattern;
      std::set<std::wstring> chosen;
    } patterns[] = {
        {L"日本*", {kFolder + L"\\" + kInFolder}},
        {L"?\?/?.txt", {kFolder + L"\\" + kInFolder}},
        {L"ПРИВЕТ_*", {kMixed}},
        {L"*_?.txt", {kMixed}},
    };
    int round = 0;
    for (const auto& p : patterns) {
      SCOPED_TRACE(Utf8(p.pattern));
      const std::wstring chosen = m.archive + L"_chosen" + std::to_wstring(++round);
      const Result r = with({L"x", m.archive, p.pattern, L"-o", chosen, L"-q"});
      EXPECT_EQ(r.status, 0u) << r.err;
      EXPECT_EQ(FilesBelow(At(chosen)), p.chosen);
    }
  }
}

TEST_F(WindowsNames, TheArchiversOwnFormatLeavesANameOutside1251OutWithItsReasonAndPacksTheRest) {
  WriteSources();
  WriteBytes(At(L"кириллица.txt"), "cyrillic");
  const Result packed = Run({L"a", L"own.vma", kMixed, L"кириллица.txt", L"plain.txt", L"-q"});
  EXPECT_EQ(packed.status, 1u);
  EXPECT_NE(packed.err.find(Utf8(kMixed)), std::string::npos) << packed.err;
  EXPECT_NE(packed.err.find("outside Windows-1251"), std::string::npos) << packed.err;
  const Result list = Run({L"l", L"own.vma"});
  EXPECT_NE(list.out.find(Utf8(L"\\кириллица.txt")), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("\\plain.txt"), std::string::npos) << list.out;
  EXPECT_EQ(list.out.find(Utf8(kMixed)), std::string::npos) << list.out;
  ASSERT_EQ(Run({L"x", L"own.vma", L"-o", L"out", L"-q"}).status, 0u);
  EXPECT_EQ(FilesBelow(At(L"out")), (std::set<std::wstring>{L"кириллица.txt", L"plain.txt"}));
}

}  // namespace
