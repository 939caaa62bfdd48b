// See file_dialog.h. Both dialogs are the explorer-style common dialogs (the open dialog the
// UTF-16 one); the file-name buffer is
// large enough for many chosen files, which come back as the folder followed by the names, each
// ended by a null character, the list ended by an empty one (or as one full path alone).
#include "vcl/file_dialog.h"

#include <commdlg.h>

#include <cstring>
#include <cwchar>

#include "win/ansi_path.h"

namespace vcl {

using namespace win;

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
  unusable_.clear();
  const std::wstring filter = WidenedAnsi(DialogFilter(props_.Filter));
  const std::wstring title = WidenedAnsi(props_.Title);
  const std::wstring initialDir = WidenedAnsi(props_.InitialDir);
  const std::wstring defaultExt = WidenedAnsi(props_.DefaultExt);
  std::vector<wchar_t> buffer(kFileNameBufferSize, L'\0');
  OPENFILENAMEW settings{};
  settings.lStructSize = sizeof settings;
  settings.hwndOwner = owner;
  settings.lpstrFilter = filter.c_str();
  settings.nFilterIndex = 1;
  settings.lpstrFile = buffer.data();
  settings.nMaxFile = static_cast<DWORD>(buffer.size());
  settings.lpstrTitle = title.c_str();
  settings.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
  settings.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
  settings.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST |
                   (multiSelect_ ? OFN_ALLOWMULTISELECT : 0);
  if (!GetOpenFileNameW(&settings)) return false;

  std::vector<std::wstring> chosen;
  const wchar_t* first = buffer.data();
  const wchar_t* next = first + std::wcslen(first) + 1;
  if (*next == L'\0') {
    chosen.emplace_back(first);  // one file: its full path
  } else {
    std::wstring folder(first);
    if (!folder.empty() && folder.back() != L'\\') folder.push_back(L'\\');
    for (; *next != L'\0'; next += std::wcslen(next) + 1) chosen.push_back(folder + next);
  }
  for (const std::wstring& path : chosen) {
    std::string usable = AnsiPath(path, shortForms_);
    if (usable.empty()) {
      BOOL defaulted = FALSE;
      std::string nearest(path.size() * 2 + 1, '\0');
      nearest.resize(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, path.c_str(), static_cast<int>(path.size()),
                                                             nearest.data(), static_cast<int>(nearest.size()), nullptr,
                                                             &defaulted)));
      unusable_ = nearest;
      files_.clear();
      return false;
    }
    files_.push_back(std::move(usable));
  }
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

}  // namespace vcl
