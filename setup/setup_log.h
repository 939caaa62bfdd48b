// TSetupLog: the log of an unattended run (/LOG="file"), a plain-text UTF-8 file with one line
// per change the install steps or Remove all made, in the order they were made, and one per event
// of the run itself (its start, what it stopped on, its exit code). Each line is written at
// once, so the log says how far a run got even when it did not end normally. Without a file the
// log keeps nothing.
//
//   folder created: C:\Программы\Vellamix\
//   file written: C:\Программы\Vellamix\UnSetUp.exe
//   registry value written: HKEY_LOCAL_MACHINE\Software\...\Uninstall\Vellamix\DisplayName = Архиватор Vellamix
//   link written: C:\users\...\Архиватор Vellamix.lnk
//   failed: Невозможно создать файл 'C:\Программы\Vellamix\Vellamix.exe'.
#pragma once

#include <string>

#include "install/install_observer.h"
#include "win/unique_handle.h"

namespace setup {

// The text with every line break (CR, LF or both) turned into one space.
std::string OneLine(const std::string& text);

class TSetupLog : public install::InstallObserver {
 public:
  // Creates (or empties) the log file; raises an error naming it when it cannot be created.
  void Open(const std::string& path);
  bool IsOpen() const { return static_cast<bool>(file_); }

  void Changed(install::TInstallChange change, const std::string& what) override;
  // One line of text in the ANSI code page; its line breaks become spaces (OneLine).
  void Line(const std::string& text);

 private:
  win::TFileHandle file_;  // the log file, or none
};

}  // namespace setup
