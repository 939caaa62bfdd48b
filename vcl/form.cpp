// The form window: an in-memory dialog template with no items names the form's own window class
// (whose procedure is the dialog manager's), so the dialog manager handles focus and keyboard
// navigation while the form's dialog procedure only dispatches to HandleMessage.
#include "vcl/form.h"

#include <cwchar>
#include <exception>
#include <vector>

#include "rtl/exception.h"
#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/control_class.h"
#include "vcl/screen_cursor.h"

namespace {

constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_3DLOOK;
constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr char kFormFontName[] = "MS Sans Serif";
constexpr int kFormFontHeight = -11;

// An item-less dialog template naming the form's window class; sizes are set in pixels later.
std::vector<WORD> FormTemplate(const char* className) {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
  header->style = kFormStyle;
  header->dwExtendedStyle = kFormExStyle;
  words.push_back(0);  // no menu
  for (const char* c = className; *c != '\0'; ++c) words.push_back(static_cast<WORD>(*c));
  words.push_back(0);  // end of the class name
  words.push_back(0);  // empty title
  return words;
}

}  // namespace

TForm::TForm(const char* className, const TFormProps& props) : TWinControl(nullptr, kNoTabOrder) {
  RegisterWindowClass(className, DefDlgProcA, DLGWINDOWEXTRA);
  font_.Reset(CreateFontA(kFormFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          kFormFontName));
  std::vector<WORD> dialogTemplate = FormTemplate(className);
  HWND window = CreateDialogIndirectParamA(HInstance(), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
                                           nullptr, DialogProc, reinterpret_cast<LPARAM>(this));
  if (window == nullptr) throw Exception("Error creating window");
  AttachWindow(window);
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  SetCaption(props.Caption);

  // Client size as laid out, the frame around it, centred on the screen.
  RECT frame{0, 0, props.ClientWidth, props.ClientHeight};
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, kFormExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm::~TForm() = default;

TWinControl* TForm::ActiveControl() const {
  if (!IsWindowVisible(Handle())) return pendingFocus_;
  return FromHandle(GetFocus());
}

void TForm::SetActiveControl(TWinControl& control) {
  if (!IsWindowVisible(Handle())) {
    pendingFocus_ = &control;
    return;
  }
  SendMessageA(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control.Handle()), TRUE);
}

void TForm::Show() {
  if (OnShow) OnShow();
  ShowWindow(Handle(), SW_SHOW);
  if (pendingFocus_ != nullptr) {
    SetActiveControl(*std::exchange(pendingFocus_, nullptr));
  } else if (HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE)) {
    SendMessageA(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
  }
}

void TForm::Close() {
  if (Application.MainForm() == this) {
    Application.Terminate();
  } else {
    Hide();
  }
}

namespace {

// The control whose access key is the character, searched through the visible, enabled
// controls in window order.
struct TAcceleratorSearch {
  wchar_t Key;       // the character, in upper case
  HWND Found;        // the control, once found
};

wchar_t UpperChar(wchar_t character) {
  wchar_t text[2] = {character, L'\0'};
  CharUpperW(text);
  return text[0];
}

// The character after the caption's single "&" ("&&" is a literal ampersand), or 0.
wchar_t AccessKey(HWND control) {
  wchar_t caption[256] = {};
  GetWindowTextW(control, caption, 256);
  for (const wchar_t* c = caption; *c != L'\0'; ++c) {
    if (*c != L'&') continue;
    if (c[1] != L'&') return c[1];
    ++c;
  }
  return L'\0';
}

BOOL CALLBACK MatchAccelerator(HWND control, LPARAM parameter) {
  auto& search = *reinterpret_cast<TAcceleratorSearch*>(parameter);
  if (!IsWindowVisible(control) || !IsWindowEnabled(control)) return TRUE;
  if ((SendMessageW(control, WM_GETDLGCODE, 0, 0) & (DLGC_BUTTON | DLGC_STATIC)) == 0) return TRUE;
  const wchar_t key = AccessKey(control);
  if (key == L'\0' || UpperChar(key) != search.Key) return TRUE;
  search.Found = control;
  return FALSE;
}

}  // namespace

bool TForm::DialogChar(char character) {
  wchar_t wide = L'\0';
  if (MultiByteToWideChar(CP_ACP, 0, &character, 1, &wide, 1) != 1) return false;
  TAcceleratorSearch search{UpperChar(wide), nullptr};
  EnumChildWindows(Handle(), MatchAccelerator, reinterpret_cast<LPARAM>(&search));
  if (search.Found == nullptr) return false;
  const LONG style = GetWindowLongW(search.Found, GWL_STYLE);
  const bool isGroupBox = (SendMessageW(search.Found, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0 &&
                          (style & BS_TYPEMASK) == BS_GROUPBOX;
  if ((SendMessageW(search.Found, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) != 0 || isGroupBox) {
    if (HWND next = GetNextDlgTabItem(Handle(), search.Found, FALSE)) {
      SendMessageA(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    }
  } else {
    SendMessageW(search.Found, BM_CLICK, 0, 0);
  }
  return true;
}

void TForm::DoCreate() {
  ArrangeTabOrder();
  Loaded();
  try {
    if (OnCreate) OnCreate();
  } catch (...) {
    Application.ShowException(std::current_exception());
  }
}

void TForm::DoDestroy() {
  try {
    if (OnDestroy) OnDestroy();
  } catch (...) {
    Application.ShowException(std::current_exception());
  }
}

bool TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_SETCURSOR && Screen.Cursor() != TCursor::crDefault) {
    Screen.SetCursor(Screen.Cursor());
    result = TRUE;
    return true;
  }
  if (ReflectNotification(message, wParam, lParam, result)) return true;
  if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
    // Made up by dialog navigation: Esc (and closing the window) gives IDCANCEL, Enter on a
    // control that is not a button gives IDOK.
    TButton* button = LOWORD(wParam) == IDCANCEL ? CancelButton : DefaultButton;
    if (button != nullptr && button->Visible() && button->Enabled()) button->Click();
    result = 0;
    return true;
  }
  return false;
}

INT_PTR CALLBACK TForm::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return FALSE;  // the controls come later; the form sets the focus
  TWinControl* form = TWinControl::FromHandle(window);
  if (form == nullptr) return FALSE;
  LRESULT result = 0;
  try {
    if (!form->HandleMessage(message, wParam, lParam, result)) return FALSE;
  } catch (...) {
    Application.ShowException(std::current_exception());
    return TRUE;
  }
  SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
  return TRUE;
}
