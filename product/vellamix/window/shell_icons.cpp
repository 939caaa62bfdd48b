// See shell_icons.h.
#include "product/vellamix/window/shell_icons.h"

#include <shellapi.h>

#include "win/unique_handle.h"
#include "win/wide_text.h"

using namespace win;

namespace window {

namespace {

// USEFILEATTRIBUTES lets a name with no file behind it stand for its type; SYSICONINDEX makes the
// call return the system picture list and put the picture's index in iIcon.
constexpr UINT kSmallIconFlags = SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
// The shell's small icons are the system's small-icon size at 96 DPI.
constexpr int kShellSmallIconSize = 16;

// The shell's picture for a name with those attributes; list receives the shell's picture list.
int ShellIcon(const std::string& name, DWORD attributes, HIMAGELIST* list = nullptr) {
  SHFILEINFOW info{};
  const auto result = SHGetFileInfoW(Utf8ToWide(name).c_str(), attributes, &info, sizeof info, kSmallIconFlags);
  // Under these flags the call's result is the list's handle, 0 on failure, so a failed call
  // leaves the list null.
  if (list != nullptr) *list = reinterpret_cast<HIMAGELIST>(result);
  return result != 0 ? info.iIcon : -1;
}

}  // namespace

// The folder is asked for first because that call also yields the shell's list; when there is
// none, or its icons already measure size by size, that list is used as it is.
TShellIcons::TShellIcons(int size) : size_(size) {
  folder_ = ShellIcon("folder", FILE_ATTRIBUTE_DIRECTORY, &list_);
  int width = 0;
  int height = 0;
  if (list_ == nullptr || (ImageList_GetIconSize(list_, &width, &height) && width == size && height == size)) return;
  // Otherwise a list of our own at size pixels takes its place, and the folder is asked for again
  // so that its picture is drawn into that list.
  own_.emplace(size, size);
  list_ = own_->Handle();
  folder_ = Icon("folder", FILE_ATTRIBUTE_DIRECTORY);
}

int TShellIcons::Icon(const std::string& name, DWORD attributes) {
  if (!own_) return ShellIcon(name, attributes);
  SHFILEINFOW info{};
  // Sizes up to 16 start from the shell's small icon, larger ones from its large icon.
  const UINT which = size_ <= kShellSmallIconSize ? SHGFI_SMALLICON : SHGFI_LARGEICON;
  if (SHGetFileInfoW(Utf8ToWide(name).c_str(), attributes, &info, sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | which) == 0)
    return -1;
  // SHGFI_ICON hands back an icon handle of its own, held here; a null handle gives -1, as a
  // failed call does.
  const TIconHandle icon(info.hIcon);
  return icon ? own_->AddIcon(icon.Get()) : -1;
}

int TShellIcons::FileIcon(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  const size_t folder = name.find_last_of('\\');
  // An extension counts only when the last dot comes after the last backslash: "dir.v\\readme" has
  // none, while "dir\\x.TXT" gives ".TXT".
  const bool typed = dot != std::string::npos && (folder == std::string::npos || dot > folder);
  std::wstring wide = Utf8ToWide(typed ? name.substr(dot) : std::string());
  // Lower-cased so that ".TXT" and ".txt" share one map entry and one question to the shell.
  CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  const std::string extension = WideToUtf8(wide);
  const auto known = byExtension_.find(extension);
  if (known != byExtension_.end()) return known->second;
  // A -1 is stored too, so an extension with no picture is not asked for again; names with no
  // extension share one key and are asked for as "file".
  const int icon = Icon("file" + extension, FILE_ATTRIBUTE_NORMAL);
  byExtension_[extension] = icon;
  return icon;
}

}  // namespace window
