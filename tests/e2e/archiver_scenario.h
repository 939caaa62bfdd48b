// ArchiverScenario: the base of the archiver window's end-to-end tests, which drive the real
// Vellamix.exe as a user does. run_scenario.sh names the program (VELLAMIX_ARCHIVER_EXE), the setup
// that installs it (VELLAMIX_SETUP_EXE) and the folder for screenshots; each scenario runs in a
// Wine prefix of its own. A test prepares files in its work folder, makes archives with the
// program's own command line, starts the window, sends it the commands of its menu, fills in and
// presses its forms, answers its message boxes and reads its list and status line.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "product/vellamix/window/archive_form_ids.h"
#include "tests/e2e/setup_process.h"
#include "tests/e2e/setup_scenario.h"
#include "tests/support/win/run_program.h"

// The archiver's caption: its window's (with no archive open) and its message boxes'.
inline constexpr wchar_t kArchiverTitle[] = L"Архиватор Vellamix";

// A file of the sample folder: its path below the folder (Windows-1251) and its contents.
struct SampleFile {
  std::string relative;
  std::string data;
};

class ArchiverScenario : public SetupScenario {
 protected:
  // Reads the programs from the environment and makes the work folder.
  void SetUp() override;
  void TearDown() override;

  // --- Files ---
  static const std::string kWork;  // the work folder, C:\work\ (with its backslash)
  // The sample folder's files: Cyrillic names, a subfolder, text and binary data.
  static const std::vector<SampleFile>& SampleFiles();
  // Writes the sample files below folder.
  static void WriteSampleFolder(const std::string& folder);
  static void WriteBytes(const std::string& path, const std::string& data);
  // Bytes that a codec can shrink only a little (a linear congruential sequence's high bytes).
  static std::string IncompressibleData(size_t size, uint32_t seed);
  // Runs Vellamix.exe with a command line of its verbs (Windows-1251), its output to a file.
  win_test::RunResult RunConsole(const std::string& arguments) const;
  // Makes an archive of the sample folder with the program's command line ("-k KEY" when locked).
  void PackSample(const std::string& archive, const std::string& options = "") const;

  // --- The window ---
  // Starts Vellamix.exe with the arguments (UTF-16, as a user's shell passes them).
  void StartArchiver(const std::wstring& arguments);
  // Waits for the archiver window; fails the test when it does not come.
  void WaitWindow();
  HWND EntryList() const { return FindControl(window_, window::idEntryList); }
  HWND StatusBar() const { return FindControl(window_, window::idStatusBar); }
  HWND ToolBar() const { return FindControl(window_, window::idToolBar); }
  // Sends a command of the menu, as choosing the item does.
  void Command(int command) const;
  // The program's next top-level window of the class (its forms, #32770 for boxes and dialogs)
  // with the caption, if given; null when none comes.
  HWND WaitProgramWindow(const std::wstring& className, const std::wstring& caption = L"") const;
  // The program's next message box; its text; answering it with button.
  HWND WaitArchiverBox() const { return WaitProgramWindow(L"#32770", kArchiverTitle); }
  // Waits for a box, checks that its text begins with start, and presses OK.
  void ExpectBoxStarting(const std::wstring& start);
  // Types text into an edit box of another process.
  static void TypeText(HWND edit, const std::wstring& text);
  // Waits for the program's file dialog of the caption, types path into its name box and presses
  // OK; false when no such dialog, or no name box in it, came.
  bool ChooseInFileDialog(const std::wstring& caption, const std::wstring& path) const;
  // Closes the window and checks that the program ends with exit code 0.
  void CloseWindowAndExpectExit();

  std::wstring archiverPath_;                  // Vellamix.exe, a Windows path
  std::unique_ptr<SetupProcess> archiver_;     // the running archiver
  HWND window_ = nullptr;                      // its window
};
