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
// application's text code page (application_text.h). In UTF-8 every path is held. Otherwise a
// chosen file whose path the code page cannot hold comes back in its short form when the open
// dialog takes short forms, and is refused otherwise or when it has none (Execute is then false
// and Unusable() names it); a new name to save under has no short form yet: one outside the code
// page is refused so.

class TOpenDialog {
 public:
  // multiSelect lets the user choose several files of one folder; shortForms see above.
  TOpenDialog(const TFileDialogProps& props, bool multiSelect, bool shortForms = false)
      : props_(props), multiSelect_(multiSelect), shortForms_(shortForms) {}

  // Shows the dialog; true when the user chose, with the chosen files' full paths in Files().
  bool Execute(HWND owner);
  const std::vector<std::string>& Files() const { return files_; }
  // The chosen file that could not be given back (as near as the code page comes), or "".
  const std::string& Unusable() const { return unusable_; }

 private:
  TFileDialogProps props_;          // title, filter and default extension
  bool multiSelect_;                // several files may be chosen
  bool shortForms_;                 // a path outside the code page comes back in its short form
  std::vector<std::string> files_;  // the chosen files after Execute
  std::string unusable_;            // a chosen file without a path of the code page
};

class TSaveDialog {
 public:
  explicit TSaveDialog(const TFileDialogProps& props) : props_(props) {}

  // Shows the dialog; true when the user chose, with the full path in FileName(). An existing
  // file is chosen only after the user confirmed to replace it.
  bool Execute(HWND owner);
  const std::string& FileName() const { return fileName_; }
  // The chosen name that could not be given back (as near as the code page comes), or "".
  const std::string& Unusable() const { return unusable_; }

 private:
  TFileDialogProps props_;  // title, filter and default extension
  std::string fileName_;    // the chosen name after Execute
  std::string unusable_;    // a chosen name outside the code page
};

}  // namespace vcl
