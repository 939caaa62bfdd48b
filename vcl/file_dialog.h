// TOpenDialog and TSaveDialog: the system's dialogs for choosing files to open (one or several)
// and a name to save under. Both are modal over their owner and keep the program's current folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vcl {

// What both dialogs show.
struct TFileDialogProps {
  const char* Title = "";
  // Pairs of a description and its patterns, each part ended by "|":
  // "Archives (*.vma)|*.vma|All files (*.*)|*.*|".
  const char* Filter = "";
  const char* DefaultExt = "";  // added to a typed name without an extension; "" for none
  const char* InitialDir = "";  // the folder the dialog starts in; "" for the system's choice
};

// Both dialogs show files of any script (they are the UTF-16 dialogs); paths come back in the
// application's text code page (application_text.h). In UTF-8 every path is held; under another
// code page a chosen path it cannot hold is refused (Execute is then false).

class TOpenDialog {
 public:
  // multiSelect lets the user choose several files of one folder.
  TOpenDialog(const TFileDialogProps& props, bool multiSelect) : props_(props), multiSelect_(multiSelect) {}

  // Shows the dialog; true when the user chose, with the chosen files' full paths in Files().
  bool Execute(HWND owner);
  const std::vector<std::string>& Files() const { return files_; }

 private:
  TFileDialogProps props_;          // title, filter and default extension
  bool multiSelect_;                // several files may be chosen
  std::vector<std::string> files_;  // the chosen files after Execute
};

class TSaveDialog {
 public:
  explicit TSaveDialog(const TFileDialogProps& props) : props_(props) {}

  // Shows the dialog; true when the user chose, with the full path in FileName(). An existing
  // file is chosen only after the user confirmed to replace it.
  bool Execute(HWND owner);
  const std::string& FileName() const { return fileName_; }

 private:
  TFileDialogProps props_;  // title, filter and default extension
  std::string fileName_;    // the chosen name after Execute
};

}  // namespace vcl
