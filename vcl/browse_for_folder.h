// BrowseForFolder: the shell's folder-selection dialog, modal on the calling thread, offering
// only file-system folders under the given root (the whole namespace when the root is empty).
#pragma once

#include <windows.h>

#include <string>

namespace vcl {

// True with the chosen folder's file-system path in folder (as the shell gives it: no trailing
// backslash except for a drive root such as D:\); false with empty text when the user cancels
// or the dialog cannot be shown.
bool BrowseForFolder(HWND owner, const std::string& title, const std::wstring& root, std::string& folder);

}  // namespace vcl
