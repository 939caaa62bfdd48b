// The form window: an in-memory dialog template with no items names the form's own window class
// (whose procedure is the dialog manager's), so the dialog manager handles focus and keyboard
// navigation while the form's dialog procedure only dispatches to HandleMessage.
#include "vcl/form.h"

#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <exception>
#include <utility>
#include <vector>

#include "rtl/exception.h"
#include "vcl/application.h"
#include "vcl/application_text.h"
#include "vcl/button.h"
#include "vcl/control_class.h"
#include "vcl/main_menu.h"
#include "vcl/screen_cursor.h"

namespace vcl {

using namespace win;
using namespace rtl;

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_3DLOOK;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr DWORD kSizeableStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN | DS_3DLOOK;
constexpr DWORD kSizeableExStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
constexpr wchar_t kFormFontName[] = L"MS Sans Serif";
constexpr int kFormFontHeight = -11;

DWORD FormStyle(const TFormProps& props) {
  if (props.BorderStyle == TFormBorderStyle::bsSizeable) return kSizeableStyle;
  return props.SystemMenu ? kDialogStyle | WS_SYSMENU : kDialogStyle;
}

DWORD FormExStyle(const TFormProps& props) {
  return props.BorderStyle == TFormBorderStyle::bsSizeable ? kSizeableExStyle : kDialogExStyle;
}

// An item-less dialog template naming the form's window class; sizes are set in pixels later.
std::vector<WORD> FormTemplate(const char* className, DWORD style, DWORD exStyle) {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
  header->style = style;
  header->dwExtendedStyle = exStyle;
  words.push_back(0);  // no menu
  for (const char* c = className; *c != '\0'; ++c) words.push_back(static_cast<WORD>(*c));
  words.push_back(0);  // end of the class name
  words.push_back(0);  // empty title
  return words;
}

// The outer size of a window of the given style at the DPI whose client area has the given size.
SIZE FrameSize(HWND window, int clientWidth, int clientHeight, int dpi) {
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustFrameForDpi(frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), GetMenu(window) != nullptr,
                    static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

TForm::TForm(const char* className, const TFormProps& props) : TWinControl(nullptr, kNoTabOrder), props_(props) {
  RegisterWindowClass(className, DefDlgProcW, DLGWINDOWEXTRA);
  std::vector<WORD> dialogTemplate = FormTemplate(className, FormStyle(props), FormExStyle(props));
  HWND window = CreateDialogIndirectParamW(HInstance(), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
                                           nullptr, DialogProc, reinterpret_cast<LPARAM>(this));
  if (window == nullptr) throw Exception("Error creating window");
  AttachWindow(window);
  KeepDialogScalingToTheForm(window);
  scale_.Dpi = WindowDpi(window);
  MakeFont();
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  SetCaption(props.Caption);
  if ((FormStyle(props) & WS_SYSMENU) != 0) {
    const HICON bigIcon = Application.Icon(SystemMetricForDpi(SM_CXICON, scale_.Dpi));
    const HICON smallIcon = Application.Icon(SystemMetricForDpi(SM_CXSMICON, scale_.Dpi));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
  }
  PlaceCentred(props.ClientWidth, props.ClientHeight);
  if (props.AcceptFiles) DragAcceptFiles(window, TRUE);
}

void TForm::MakeFont() {
  font_.Reset(CreateFontW(scale_(kFormFontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          kFormFontName));
}

void TForm::ChangeDpi(int dpi, const RECT& suggested) {
  if (dpi == scale_.Dpi) return;
  scale_.Dpi = dpi;
  TFontHandle previous(font_.Release());  // the controls use it until they have the new one
  MakeFont();
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  ScaleChanged();
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  AlignControls();
  InvalidateRect(Handle(), nullptr, TRUE);
  if (OnScaleChange) OnScaleChange();
}

void TForm::PlaceCentred(int clientWidth, int clientHeight) {
  const SIZE size = FrameSize(Handle(), scale_(clientWidth), scale_(clientHeight), scale_.Dpi);
  // The monitor in its own pixels (the screen metrics may be those of 96 DPI).
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& screen = monitor.rcMonitor;
  const int left = screen.left + (screen.right - screen.left - size.cx) / 2;
  const int top = screen.top + (screen.bottom - screen.top - size.cy) / 2;
  SetWindowPos(Handle(), nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetMainMenu(TMainMenu& menu) {
  menu_ = &menu;
  SetMenu(Handle(), menu.Handle());
  PlaceCentred(props_.ClientWidth, props_.ClientHeight);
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
  SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control.Handle()), TRUE);
}

void TForm::Show() {
  if (OnShow) OnShow();
  ShowWindow(Handle(), SW_SHOW);
  if (pendingFocus_ != nullptr) {
    SetActiveControl(*std::exchange(pendingFocus_, nullptr));
  } else if (HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE)) {
    SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
  }
}

void TForm::Close() {
  if (Application.MainForm() == this) {
    Application.Terminate();
  } else if (modal_) {
    if (ModalResult == mrNone) ModalResult = mrCancel;
  } else {
    Hide();
  }
}

int TForm::ShowModal(HWND owner) {
  // The owner keeps this form above it, and is disabled so that it takes no input meanwhile.
  SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  ModalResult = mrNone;
  modal_ = true;
  Show();
  MSG message;
  while (ModalResult == mrNone && !Application.Terminated()) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the loop around this one
      break;
    }
    Application.ProcessMessage(message);
  }
  modal_ = false;
  // The owner is enabled before this form hides, so that Windows activates it again.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  Hide();
  return ModalResult;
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

bool TForm::DialogChar(wchar_t character) {
  TAcceleratorSearch search{UpperChar(character), nullptr};
  EnumChildWindows(Handle(), MatchAccelerator, reinterpret_cast<LPARAM>(&search));
  if (search.Found == nullptr) return false;
  const LONG style = GetWindowLongW(search.Found, GWL_STYLE);
  const bool isGroupBox = (SendMessageW(search.Found, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0 &&
                          (style & BS_TYPEMASK) == BS_GROUPBOX;
  if ((SendMessageW(search.Found, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) != 0 || isGroupBox) {
    if (HWND next = GetNextDlgTabItem(Handle(), search.Found, FALSE)) {
      SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    }
  } else {
    SendMessageW(search.Found, BM_CLICK, 0, 0);
  }
  return true;
}

void TForm::DoCreate() {
  ArrangeTabOrder();
  Loaded();
  AlignControls();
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
  switch (message) {
    case WM_COMMAND:
      return HandleCommand(LOWORD(wParam));
    case WM_CLOSE:
      if (!OnClose) return false;  // the dialog manager turns it into IDCANCEL
      OnClose();
      result = 0;
      return true;
    case WM_SIZE:
      AlignControls();
      return false;
    case WM_DPICHANGED:
      ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      result = 0;
      return true;
    case WM_DROPFILES:
      DropFiles(reinterpret_cast<HDROP>(wParam));
      result = 0;
      return true;
    case WM_GETMINMAXINFO: {
      const bool smallestSet = props_.MinClientWidth != 0 || props_.MinClientHeight != 0;
      if (!smallestSet && scale_.IsDesign()) return false;
      auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
      if (smallestSet) {
        const SIZE smallest =
            FrameSize(Handle(), scale_(props_.MinClientWidth), scale_(props_.MinClientHeight), scale_.Dpi);
        limits.ptMinTrackSize = {smallest.cx, smallest.cy};
      }
      if (!scale_.IsDesign()) {
        // The size laid out is always allowed: a system that bounds windows by the screen's size at
        // 96 DPI (Wine does) would cut a scaled form short.
        const SIZE laidOut = FrameSize(Handle(), scale_(props_.ClientWidth), scale_(props_.ClientHeight), scale_.Dpi);
        limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, laidOut.cx);
        limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, laidOut.cy);
      }
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

bool TForm::HandleCommand(WORD command) {
  if (command == IDCANCEL || command == IDOK) {
    // Made up by dialog navigation: Esc (and closing the window) gives IDCANCEL, Enter on a
    // control that is not a button gives IDOK.
    TButton* button = command == IDCANCEL ? CancelButton : DefaultButton;
    if (button != nullptr && button->Visible() && button->Enabled()) button->Click();
    return true;
  }
  // A menu item, a keyboard shortcut, or a toolbar button standing for a menu item.
  return menu_ != nullptr && menu_->Dispatch(command);
}

void TForm::DropFiles(HDROP drop) {
  std::vector<std::string> paths;
  {
    const TDropHandle list(drop);  // released before the handler runs
    // Read in UTF-16 and given in the application's code page (whole in UTF-8; a character
    // another code page lacks as its default character, which names no file).
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
      path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
      paths.push_back(WideToText(path));
    }
  }
  if (OnDropFiles && !paths.empty()) OnDropFiles(paths);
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
  SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
  return TRUE;
}

}  // namespace vcl
