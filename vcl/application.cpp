// The application object: initialisation, the form list, the message loop and the error box.
#include "vcl/application.h"

#include <commctrl.h>
#include <objbase.h>

#include "vcl/application_text.h"
#include "vcl/main_menu.h"
#include "win/error_box_text.h"

namespace vcl {

using namespace win;

// The one application object that forms, message boxes and the text conversions read their title,
// code page and icons from.
TApplication Application;

TComInitialization::~TComInitialization() {
  if (initialized_) CoUninitialize();
}

void TComInitialization::Initialize() {
  // Only a successful CoInitializeEx is recorded, so the destructor balances it exactly once and a
  // repeated Initialize does nothing.
  if (!initialized_) initialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void TApplication::Initialize() {
  com_.Initialize();
  // Registers the standard and Win95 control classes before any form creates windows of those
  // classes, such as SysAnimate32.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

const std::string& TApplication::Title() const {
  if (title_.empty()) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::string name = WideToText(path);
    // When no separator is found, npos + 1 wraps to 0 and the whole name is kept. For example,
    // "C:\dir\setup.exe" gives "setup.exe", then "setup".
    name = name.substr(name.find_last_of("\\/:") + 1);
    // The title is cached on first use through const_cast. A name with no dot is kept whole,
    // because substr(0, npos) takes everything.
    const_cast<std::string&>(title_) = name.substr(0, name.find_last_of('.'));
  }
  return title_;
}

namespace {

// The name of a resource: a number, or a text when it has none.
struct TResourceName {
  bool Found = false;
  WORD Number = 0;
  std::string Text;
  // A text name is passed as its string; otherwise the number is turned back into a
  // MAKEINTRESOURCE pointer.
  LPCSTR Get() const { return Text.empty() ? MAKEINTRESOURCEA(Number) : Text.c_str(); }
};

BOOL CALLBACK TakeFirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR found) {
  auto& first = *reinterpret_cast<TResourceName*>(found);
  first.Found = true;
  if (IS_INTRESOURCE(name)) {
    first.Number = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  } else {
    first.Text = name;
  }
  // Returning FALSE stops the enumeration after the first name, so only the first icon group is
  // used.
  return FALSE;
}

// The program's first icon at the given size, or null.
HICON LoadFirstIcon(int size) {
  TResourceName first;
  EnumResourceNamesA(HInstance(), RT_GROUP_ICON, TakeFirstName, reinterpret_cast<LONG_PTR>(&first));
  // With no icon group the callback never runs, Found stays false, and the result is null.
  if (!first.Found) return nullptr;
  return static_cast<HICON>(LoadImageA(HInstance(), first.Get(), IMAGE_ICON, size, size, 0));
}

}  // namespace

HICON TApplication::Icon(int size) {
  // operator[] inserts an empty holder for a new size. A failed load leaves it empty, so the load
  // is tried again on the next call.
  TIconHandle& icon = icons_[size];
  if (!icon) icon.Reset(LoadFirstIcon(size));
  return icon.Get();
}

void TApplication::FreeForm(TForm& form) {
  // OnDestroy fires while the form still exists. The main-form pointer is cleared before erase
  // destroys the form, so it never dangles.
  form.DoDestroy();
  if (mainForm_ == &form) mainForm_ = nullptr;
  std::erase_if(forms_, [&](const std::unique_ptr<TForm>& owned) { return owned.get() == &form; });
}

TForm* TApplication::FormOf(HWND window) {
  // dynamic_cast gives null for windows of the layer that are not forms.
  return window != nullptr ? dynamic_cast<TForm*>(TWinControl::FromHandle(window)) : nullptr;
}

void TApplication::Run() {
  // Calling Terminate before Run skips showing the main form and the loop.
  if (mainForm_ != nullptr && !terminated_) mainForm_->Show();
  MSG message;
  while (!terminated_ && GetMessageW(&message, nullptr, 0, 0) > 0) ProcessMessage(message);
  DestroyForms();
}

void TApplication::ProcessMessage(MSG& message) {
  // A message for a child control is routed through its top-level form, so the menu shortcuts and
  // dialog keys work while a control has focus.
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  if (TForm* form = FormOf(root)) {
    const TMainMenu* menu = form->MainMenu();
    if (menu != nullptr && menu->Accelerators() != nullptr && TranslateAcceleratorW(root, menu->Accelerators(), &message))
      return;
    // Alt+key arrives as WM_SYSCHAR. When the form takes it as an access key, the message is
    // consumed.
    if (message.message == WM_SYSCHAR && form->DialogChar(static_cast<wchar_t>(message.wParam))) return;
    // Checked after the accelerators, so a menu shortcut wins over the dialog manager's Tab, Enter
    // and Esc handling.
    if (IsDialogMessageW(root, &message)) return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void TApplication::Terminate() {
  terminated_ = true;
  // The posted WM_QUIT wakes a waiting GetMessageW, so the loop ends even with no other messages.
  PostQuitMessage(0);
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) FreeForm(*forms_.back());
}

HWND TApplication::BoxOwner() const {
  HWND active = GetActiveWindow();
  // An active form of this layer owns the box; otherwise the main form does, or nothing.
  if (FormOf(active) != nullptr) return active;
  return mainForm_ != nullptr ? mainForm_->Handle() : nullptr;
}

int TApplication::ShowMessageBox(const std::string& text, UINT flags) {
  return MessageBoxW(BoxOwner(), TextToWide(text).c_str(), TextToWide(Title()).c_str(), flags);
}

void TApplication::ShowException(std::exception_ptr error) noexcept {
  std::string message;
  try {
    // Rethrowing recovers the message from the exception_ptr. Errors not derived from
    // std::exception get "Unknown error".
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown error";
  }
  try {
    // Any failure while building or showing the box is swallowed, so noexcept holds.
    ShowMessageBox(ErrorBoxText(message), MB_OK | MB_ICONSTOP);
  } catch (...) {
    // Nothing more can be reported.
  }
}

}  // namespace vcl
