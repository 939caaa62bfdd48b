// TShellIcons: the small pictures Explorer shows for a folder and for files by their type, taken
// from the shell's picture list with SHGetFileInfo (SHGFI_USEFILEATTRIBUTES: no file need exist,
// the name's extension decides). The picture of each extension is asked for once. When the shell's
// small pictures have the size asked for (the small-icon size at the window's DPI), the list is
// the shell's, shared by the process: nothing here owns or frees it. Otherwise (a DPI the shell's
// list was not made for) the pictures are drawn at that size into a list of our own, from the
// shell's small or large icon, whichever is nearer above it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <optional>
#include <string>

#include "vcl/image_list.h"

namespace window {

class TShellIcons {
 public:
  // size: the pictures' width and height, pixels.
  explicit TShellIcons(int size);

  // The list of small pictures (null when the shell gives none).
  HIMAGELIST List() const { return list_; }
  int FolderIcon() const { return folder_; }
  // The picture of a file of that name's type.
  int FileIcon(const std::string& name);

 private:
  // The picture of a name with those attributes, in the list.
  int Icon(const std::string& name, DWORD attributes);

  int size_;                                 // the pictures' width and height
  std::optional<vcl::TImageList> own_;       // our list, when the shell's has another size
  HIMAGELIST list_ = nullptr;                // the shell's small pictures, or own_'s
  int folder_ = -1;                          // a closed folder's picture
  std::map<std::string, int> byExtension_;  // pictures asked for, by lower-case extension
};

}  // namespace window
