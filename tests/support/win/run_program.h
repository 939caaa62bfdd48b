// RunProgram: starts a command line as the shell would for a registered command, without a
// console window, waits for it (bounded; a watcher may look at it meanwhile) and gives its exit
// code and what it printed.
#pragma once

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/support/win/read_back.h"
#include "win/unique_handle.h"

namespace win_test {

// What a program run gave: its exit code (-1 when it did not start) and its console output.
struct RunResult {
  int exitCode = -1;   // the program's exit code
  std::string output;  // what it wrote to standard output and standard error
};

inline std::ostream& operator<<(std::ostream& out, const RunResult& result) {
  return out << "exit " << result.exitCode << ": " << result.output;
}

// Called every few milliseconds while a program runs, with its process id.
using WhileRunning = std::function<void(DWORD processId)>;

// Runs the command line with its output going to a temporary file, waits up to waitMs for it to
// end (calling whileRunning meanwhile, and once more after it ended), and gives the result.
inline RunResult RunProgram(std::string commandLine, DWORD waitMs = 60000, const WhileRunning& whileRunning = {}) {
  constexpr DWORD kPollMs = 10;
  RunResult result;
  char outputPath[MAX_PATH] = {};
  char tempFolder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, tempFolder);
  GetTempFileNameA(tempFolder, "out", 0, outputPath);
  {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    win::TFileHandle output(CreateFileA(outputPath, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.Get();
    startup.hStdError = output.Get();
    PROCESS_INFORMATION process{};
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                       &startup, &process)) {
      win::TKernelHandle thread(process.hThread);
      win::TKernelHandle started(process.hProcess);
      if (whileRunning) {
        const ULONGLONG deadline = GetTickCount64() + waitMs;
        while (WaitForSingleObject(started.Get(), kPollMs) == WAIT_TIMEOUT && GetTickCount64() < deadline)
          whileRunning(process.dwProcessId);
        whileRunning(process.dwProcessId);
      } else {
        WaitForSingleObject(started.Get(), waitMs);
      }
      DWORD code = 0;
      GetExitCodeProcess(started.Get(), &code);
      result.exitCode = static_cast<int>(code);
    }
  }
  result.output = FileText(outputPath);
  DeleteFileA(outputPath);
  return result;
}

}  // namespace win_test
