// See file_dialog.h. Both dialogs are the explorer-style common dialogs; the file-name buffer is
// large enough for many chosen files, which come back as the folder followed by the names, each
// ended by a null character, the list ended by an empty one (or as one full path alone).
#include "vcl/file_dialog.h"

#include <commdlg.h>

#include <cstring>

namespace {

constexpr DWORD kFileNameBufferSize = 65536;

// The filter as the dialogs want it: the parts separated by null characters instead of "|".
std::string DialogFilter(const char* filter) {
  std::string text(filter);
  for (char& c : text)
    if (c == '|') c = '\0';
  text.push_back('\0');
  return text;
}

// The common part of both dialogs' settings; buffer receives the chosen name(s).
OPENFILENAMEA DialogSettings(HWND owner, const TFileDialogProps& props, const std::string& filter,
                             std::vector<char>& buffer) {
  OPENFILENAMEA settings{};
  settings.lStructSize = sizeof settings;
  settings.hwndOwner = owner;
  settings.lpstrFilter = filter.c_str();
  settings.nFilterIndex = 1;
  settings.lpstrFile = buffer.data();
  settings.nMaxFile = static_cast<DWORD>(buffer.size());
  settings.lpstrTitle = props.Title;
  settings.lpstrInitialDir = *props.InitialDir != '\0' ? props.InitialDir : nullptr;
  settings.lpstrDefExt = *props.DefaultExt != '\0' ? props.DefaultExt : nullptr;
  settings.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  return settings;
}

}  // namespace

bool TOpenDialog::Execute(HWND owner) {
  files_.clear();
  const std::string filter = DialogFilter(props_.Filter);
  std::vector<char> buffer(kFileNameBufferSize, '\0');
  OPENFILENAMEA settings = DialogSettings(owner, props_, filter, buffer);
  settings.Flags |= OFN_FILEMUSTEXIST | (multiSelect_ ? OFN_ALLOWMULTISELECT : 0);
  if (!GetOpenFileNameA(&settings)) return false;

  const char* first = buffer.data();
  const char* next = first + std::strlen(first) + 1;
  if (*next == '\0') {
    files_.emplace_back(first);  // one file: its full path
    return true;
  }
  std::string folder(first);
  if (!folder.empty() && folder.back() != '\\') folder.push_back('\\');
  for (; *next != '\0'; next += std::strlen(next) + 1) files_.push_back(folder + next);
  return true;
}

bool TSaveDialog::Execute(HWND owner) {
  fileName_.clear();
  const std::string filter = DialogFilter(props_.Filter);
  std::vector<char> buffer(kFileNameBufferSize, '\0');
  OPENFILENAMEA settings = DialogSettings(owner, props_, filter, buffer);
  settings.Flags |= OFN_OVERWRITEPROMPT;
  if (!GetSaveFileNameA(&settings)) return false;
  fileName_ = buffer.data();
  return true;
}
