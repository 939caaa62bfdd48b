// See shell_icons.h.
#include "product/vellamix/window/shell_icons.h"

#include <shellapi.h>

namespace window {

namespace {

constexpr UINT kSmallIconFlags = SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON;

// The shell's picture for a name with those attributes; list receives the shell's picture list.
int ShellIcon(const std::string& name, DWORD attributes, HIMAGELIST* list = nullptr) {
  SHFILEINFOA info{};
  const auto result = SHGetFileInfoA(name.c_str(), attributes, &info, sizeof info, kSmallIconFlags);
  if (list != nullptr) *list = reinterpret_cast<HIMAGELIST>(result);
  return result != 0 ? info.iIcon : -1;
}

}  // namespace

TShellIcons::TShellIcons() { folder_ = ShellIcon("folder", FILE_ATTRIBUTE_DIRECTORY, &list_); }

int TShellIcons::FileIcon(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  const size_t folder = name.find_last_of('\\');
  const bool typed = dot != std::string::npos && (folder == std::string::npos || dot > folder);
  std::string extension = typed ? name.substr(dot) : std::string();
  CharLowerBuffA(extension.data(), static_cast<DWORD>(extension.size()));
  const auto known = byExtension_.find(extension);
  if (known != byExtension_.end()) return known->second;
  const int icon = ShellIcon("file" + extension, FILE_ATTRIBUTE_NORMAL);
  byExtension_[extension] = icon;
  return icon;
}

}  // namespace window
