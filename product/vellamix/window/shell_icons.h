// TShellIcons: the small pictures Explorer shows for a folder and for files by their type, taken
// from the shell's picture list with SHGetFileInfo (SHGFI_USEFILEATTRIBUTES: no file need exist,
// the name's extension decides). The picture of each extension is asked for once. The list is the
// shell's, shared by the process: nothing here owns or frees it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>

namespace window {

class TShellIcons {
 public:
  TShellIcons();

  // The shell's list of small pictures (null when the shell gives none).
  HIMAGELIST List() const { return list_; }
  int FolderIcon() const { return folder_; }
  // The picture of a file of that name's type.
  int FileIcon(const std::string& name);

 private:
  HIMAGELIST list_ = nullptr;                // the shell's small pictures
  int folder_ = -1;                          // a closed folder's picture
  std::map<std::string, int> byExtension_;  // pictures asked for, by lower-case extension
};

}  // namespace window
