// SetupScenario: the base of the end-to-end tests, which drive the real setup.exe as a user does.
// run_scenario.sh names the program (VELLAMIX_SETUP_EXE) and the folder for screenshots
// (VELLAMIX_SCREENSHOTS); a test starts the setup, finds the wizard's controls by their
// identifiers and its pages by their names, answers its message boxes and takes screenshots.
// Expected texts are written as the user reads them, in UTF-16.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rtl/stream.h"
#include "tests/e2e/setup_process.h"
#include "win/unique_handle.h"

// The setup's caption: the wizard's, the start-up notice's and its message boxes'.
inline constexpr wchar_t kSetupTitle[] = L"Мастер установки Vellamix";
// Where an installation goes and is recorded, as the scenarios read it back (ANSI).
inline const std::string kDefaultFolder = "C:\\Program Files\\Orrindale\\Vellamix\\";
inline const std::string kProduct = "Software\\Quistarel\\Vellamix\\1.0";
inline const std::string kRecord = kProduct + "\\Installed Components";
inline const std::string kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellamix";
inline const std::string kLinkName = "Архиватор Vellamix.lnk";

// Starts a registered command line ("PROGRAM" ARGUMENTS, ANSI) as the shell does, waits for the
// archiver window it opens, checks the window's caption, closes the window and checks that the
// program ends with exit code 0.
void ExpectArchiveWindowUntilClosed(const std::string& commandLine, const std::wstring& caption);

class SetupScenario : public ::testing::Test {
 protected:
  // Reads the program and the screenshot folder from the environment.
  void SetUp() override;

  // Starts setup.exe and waits for its wizard.
  void Start();
  HWND Control(int id) const { return FindControl(wizard_, id); }
  // The notebook page (0 to 5) and the page shown now (-1: none).
  HWND Page(int page) const;
  int CurrentPage() const;
  bool WaitPage(int page) const;
  // Saves a screenshot of the screen as NAME.bmp in the screenshot folder (none without one).
  void Shot(const std::wstring& name) const;

  // The setup's next message box with its caption; null when none comes.
  HWND WaitBox() const;
  // The box's message: its longest static text.
  static std::wstring BoxText(HWND box);
  // Presses the box's button and waits for the box to close.
  static void Answer(HWND box, int button);
  // Waits for the setup to end and checks its exit status 0.
  void ExpectExitsNormally() const;

  // Puts a stand-in "Vellamix.exe" (text "running") into the default install folder and holds it
  // open without sharing, as a running archiver holds its file, so that it cannot be replaced.
  static win::TFileHandle HoldArchiverInDefaultFolder();

  // The product package that setup.exe carries, read from the program file.
  std::unique_ptr<rtl::TStream> OpenSetupPackage() const;
  // The program's path in the ANSI code page.
  std::string SetupPathAnsi() const;

  std::wstring setupPath_;               // setup.exe, a Windows path
  std::wstring shots_;                   // folder of the screenshots, or empty
  std::unique_ptr<SetupProcess> setup_;  // the running setup
  HWND wizard_ = nullptr;                // its wizard form
};
