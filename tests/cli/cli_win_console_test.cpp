// Vellamix.exe under Wine asking before it replaces a file, answered at the console: the test makes
// a console of its own, types the answers into its input as key presses (WriteConsoleInputW), and
// runs the program with standard input taken from a file and its messages on that console. The
// answer must come from the console, not from standard input (which may carry an archive or a
// script's data), and be read through the console's own reading of typed characters.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr DWORD kRunTimeout = 20000;     // ms a run of the program may take
constexpr int kConsoleAttempts = 10;     // times a console of the test's own is asked for
constexpr DWORD kConsoleRetryMs = 300;   // ms between those attempts

// A handle the test owns, closed when it goes.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) CloseHandle(handle_);
  }
  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

 private:
  HANDLE handle_;  // the owned handle
};

// The program under test as Wine sees it: the build names its Linux path, which is on drive Z:.
std::wstring ProgramPath() {
  std::string path = std::string("Z:") + VELLAMIX_PROGRAM;
  std::replace(path.begin(), path.end(), '/', '\\');
  return std::wstring(path.begin(), path.end());
}

std::wstring Folder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + L"vellamix_console_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
}

void WriteText(const std::wstring& path, const std::string& text) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file.Valid());
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
}

std::string ReadText(const std::wstring& path) {
  Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file.Valid()) return "<missing>";
  std::string text(4096, '\0');
  DWORD read = 0;
  ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  text.resize(read);
  return text;
}

// Runs the program with arguments, standard input and output from and to files, standard error on
// error; its exit code (~0 when it did not end in time).
DWORD RunProgram(const std::wstring& arguments, HANDLE error, const std::wstring& folder) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  Handle input(CreateFileW((folder + L"input.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, &inherited, OPEN_EXISTING,
                           0, nullptr));
  Handle output(CreateFileW((folder + L"output.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                            CREATE_ALWAYS, 0, nullptr));
  if (!input.Valid() || !output.Valid()) return ~0u;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.Get();
  startup.hStdOutput = output.Get();
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + ProgramPath() + L"\" " + arguments;
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                      &process))
    return ~0u;
  Handle thread(process.hThread);
  Handle running(process.hProcess);
  if (WaitForSingleObject(running.Get(), kRunTimeout) != WAIT_OBJECT_0) {
    TerminateProcess(running.Get(), 1);
    return ~0u;
  }
  DWORD status = ~0u;
  GetExitCodeProcess(running.Get(), &status);
  return status;
}

// Types text into the console's input as key presses; '\r' is the Enter key, '\x1A' Ctrl+Z.
void Type(HANDLE console, const std::wstring& text) {
  for (const wchar_t c : text) {
    INPUT_RECORD press[2]{};
    for (INPUT_RECORD& record : press) {
      record.EventType = KEY_EVENT;
      record.Event.KeyEvent.wRepeatCount = 1;
      record.Event.KeyEvent.uChar.UnicodeChar = c;
      record.Event.KeyEvent.wVirtualKeyCode = c == L'\r' ? VK_RETURN : 0;
    }
    press[0].Event.KeyEvent.bKeyDown = TRUE;
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputW(console, press, 2, &written));
    ASSERT_EQ(written, 2u);
  }
}

// One round of the question: what is typed, and what the folder and the exit status then hold.
struct TypedAnswer {
  const wchar_t* typed;      // the keys pressed, Enter included
  DWORD status;              // the program's exit status
  const char* file;          // what a.txt then holds
  const char* renamed;       // what "a (2).txt" then holds ("<missing>": nothing)
};

TEST(ConsoleQuestion, AnswersTypedAtTheConsoleDecideWhatAnExistingFileBecomes) {
  const std::wstring folder = Folder();
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(CreateDirectoryW((folder + L"new").c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  WriteText(folder + L"new\\a.txt", "new a");
  // Standard input holds answers of its own: a program that read them would replace every file.
  WriteText(folder + L"input.txt", "y\r\ny\r\ny\r\n");

  // A console of the test's own. Wine may still be tearing down the console of the process before
  // (a test program run just before this one): the new one is asked for again a few times.
  bool allocated = false;
  for (int attempt = 0; attempt < kConsoleAttempts && !allocated; ++attempt) {
    FreeConsole();
    allocated = AllocConsole();
    if (!allocated) Sleep(kConsoleRetryMs);
  }
  ASSERT_TRUE(allocated) << "AllocConsole failed, error " << GetLastError();
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  Handle console(CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr));
  Handle screen(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                            OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(console.Valid());
  ASSERT_TRUE(screen.Valid());
  ASSERT_EQ(RunProgram(L"a arc.vma new\\a.txt", screen.Get(), folder), 0u);

  const TypedAnswer answers[] = {
      {L"y\r", 0, "new a", "<missing>"},
      {L"n\r", 0, "old a", "<missing>"},
      {L"r\r", 0, "old a", "new a"},
      // Not an answer: the question is asked again, and the second line answers it.
      {L"да\r y \r", 0, "new a", "<missing>"},
      {L"q\r", 1, "old a", "<missing>"},
      // The console's input ends: nothing is replaced.
      {L"\x1A\r", 1, "old a", "<missing>"},
  };
  for (const TypedAnswer& answer : answers) {
    WriteText(folder + L"a.txt", "old a");
    DeleteFileW((folder + L"a (2).txt").c_str());
    FlushConsoleInputBuffer(console.Get());
    Type(console.Get(), answer.typed);
    const size_t round = &answer - answers;
    EXPECT_EQ(RunProgram(L"x arc.vma", screen.Get(), folder), answer.status) << "answer " << round;
    EXPECT_EQ(ReadText(folder + L"a.txt"), answer.file) << "answer " << round;
    EXPECT_EQ(ReadText(folder + L"a (2).txt"), answer.renamed) << "answer " << round;
  }
  FreeConsole();
}

}  // namespace
