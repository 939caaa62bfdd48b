// See file_dialog.h. Both dialogs are the explorer-style common dialogs in UTF-16, filled by one
// settings type; the file-name buffer is large enough for many chosen files, which come back as the
// folder followed by the names, each ended by a null character, the list ended by an empty one (or
// as one full path alone).
#include "vcl/file_dialog.h"

#include <commdlg.h>

#include <cstring>
#include <cwchar>

#include "vcl/application_text.h"

namespace vcl {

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

// A dialog's settings in UTF-16, the open dialog's and the save dialog's alike.
class TDialogSettings {
 public:
  TDialogSettings(HWND owner, const TFileDialogProps& props, DWORD flags)
      : filter_(TextToWide(DialogFilter(props.Filter))),
        title_(TextToWide(props.Title)),
        initialDir_(TextToWide(props.InitialDir)),
        defaultExt_(TextToWide(props.DefaultExt)),
        buffer_(kFileNameBufferSize, L'\0') {
    settings_.lStructSize = sizeof settings_;
    settings_.hwndOwner = owner;
    settings_.lpstrFilter = filter_.c_str();
    settings_.nFilterIndex = 1;
    settings_.lpstrFile = buffer_.data();
    settings_.nMaxFile = static_cast<DWORD>(buffer_.size());
    settings_.lpstrTitle = title_.c_str();
    settings_.lpstrInitialDir = initialDir_.empty() ? nullptr : initialDir_.c_str();
    settings_.lpstrDefExt = defaultExt_.empty() ? nullptr : defaultExt_.c_str();
    settings_.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | flags;
  }
  TDialogSettings(const TDialogSettings&) = delete;
  TDialogSettings& operator=(const TDialogSettings&) = delete;

  OPENFILENAMEW* Settings() { return &settings_; }
  // The chosen name(s), as the dialog wrote them.
  const wchar_t* Chosen() const { return buffer_.data(); }

 private:
  std::wstring filter_;          // the filter, its parts ended by null characters
  std::wstring title_;           // the dialog's caption
  std::wstring initialDir_;      // the folder it starts in, or ""
  std::wstring defaultExt_;      // the extension added to a bare name, or ""
  std::vector<wchar_t> buffer_;  // receives the chosen name(s)
  OPENFILENAMEW settings_{};     // what the dialog function takes
};

}  // namespace

bool TOpenDialog::Execute(HWND owner) {
  files_.clear();
  TDialogSettings dialog(owner, props_, OFN_FILEMUSTEXIST | (multiSelect_ ? OFN_ALLOWMULTISELECT : 0));
  if (!GetOpenFileNameW(dialog.Settings())) return false;

  std::vector<std::wstring> chosen;
  const wchar_t* first = dialog.Chosen();
  const wchar_t* next = first + std::wcslen(first) + 1;
  if (*next == L'\0') {
    chosen.emplace_back(first);  // one file: its full path
  } else {
    std::wstring folder(first);
    if (!folder.empty() && folder.back() != L'\\') folder.push_back(L'\\');
    for (; *next != L'\0'; next += std::wcslen(next) + 1) chosen.push_back(folder + next);
  }
  for (const std::wstring& path : chosen) {
    std::string usable = TextPath(path);
    if (usable.empty()) {
      files_.clear();
      return false;
    }
    files_.push_back(std::move(usable));
  }
  return true;
}

bool TSaveDialog::Execute(HWND owner) {
  fileName_.clear();
  TDialogSettings dialog(owner, props_, OFN_OVERWRITEPROMPT);
  if (!GetSaveFileNameW(dialog.Settings())) return false;
  fileName_ = TextPath(dialog.Chosen());
  return !fileName_.empty();
}

}  // namespace vcl
