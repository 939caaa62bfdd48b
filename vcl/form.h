// TForm: a top-level window of the program, made as a modeless dialog so that the dialog manager
// gives it keyboard navigation (Tab, Alt+letter, Enter, Esc) inside the application's message
// loop. Its window class is named after the form class (TMainForm, TStartUpForm).
//
// The form has a dialog frame without border icons (or with the system menu and its close box),
// or a frame the user resizes with all three border icons; its client area starts at the size laid
// out, it is centred on the screen, and gives every control the font "MS Sans Serif" of height -11.
// Sizes are laid out at 96 DPI and scaled to the DPI of the form's window (TDpiScale): the client
// area, every control's bounds, the font (made for that DPI), and what controls size themselves.
// When the window moves to a monitor of another DPI (WM_DPICHANGED) it takes the rectangle the
// system suggests and lays itself out again at the new scale.
// A form may carry a menu bar (TMainMenu), whose commands and keyboard shortcuts it dispatches;
// commands of toolbar buttons reach the menu item of the same command. Its events fire as the
// platform's do: OnCreate once the form and its controls exist, OnShow just before it becomes
// visible, OnClose when the user closes it from its frame, OnDestroy before its windows go. A form
// is shown modelessly (Show) or modally over another window (ShowModal). The form is a component
// and frees what it adopts.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "rtl/component.h"
#include "vcl/dpi_scale.h"
#include "vcl/win_control.h"
#include "win/unique_handle.h"

namespace vcl {

// A handler of a form or control event.
using TControlEvent = std::function<void()>;
// Files and folders dropped on a form, their full paths.
using TDropFilesEvent = std::function<void(const std::vector<std::string>& paths)>;

// Modal results that buttons carry.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = IDOK;
inline constexpr int mrCancel = IDCANCEL;

// The frame of a form.
enum class TFormBorderStyle {
  bsDialog,    // a fixed dialog frame
  bsSizeable,  // a frame the user resizes, with the system menu and the minimise and maximise boxes
};

// How a form is laid out.
struct TFormProps {
  int ClientWidth = 0;   // client area, pixels
  int ClientHeight = 0;
  std::string Caption;   // window caption
  TFormBorderStyle BorderStyle = TFormBorderStyle::bsDialog;
  bool SystemMenu = false;  // a dialog frame with the system menu and its close box
  int MinClientWidth = 0;   // the smallest client area a sizeable form may be given
  int MinClientHeight = 0;
  bool AcceptFiles = false;  // files dragged from the shell may be dropped on the form
};

class TButton;
class TMainMenu;

class TForm : public TWinControl, public rtl::TComponent {
 public:
  // className names the form's window class; props give its frame.
  TForm(const char* className, const TFormProps& props);
  ~TForm() override;

  TControlEvent OnCreate;
  TControlEvent OnShow;
  // Closing from the frame (close box, Alt+F4). Without a handler it presses the cancel button.
  TControlEvent OnClose;
  // Files dropped on a form that accepts them.
  TDropFilesEvent OnDropFiles;
  TControlEvent OnDestroy;
  // The form was laid out again at another DPI (its controls already were).
  TControlEvent OnScaleChange;

  // The result of the last button with a modal result that was pressed.
  int ModalResult = mrNone;
  // The button that Esc presses, and the button that Enter presses when no button has the focus.
  TButton* CancelButton = nullptr;
  TButton* DefaultButton = nullptr;

  HFONT Font() const { return font_.Get(); }
  // Design pixels to the pixels of the form's DPI.
  const TDpiScale& Scale() const { return scale_; }
  int NextControlId() { return nextControlId_++; }

  // The control that has (or, before the form is shown, will get) the keyboard focus.
  TWinControl* ActiveControl() const;
  void SetActiveControl(TWinControl& control);

  // Makes the form visible (OnShow first) and focuses its active or first tab control.
  void Show();
  void Hide() { SetVisible(false); }
  // Paints what is invalid now, without waiting for the message loop.
  void Update() { UpdateWindow(Handle()); }
  // The main form's closing ends the program; a modal form ends its modal state with mrCancel;
  // another form is hidden.
  void Close();
  // Shows the form modally over owner, which is disabled meanwhile, and runs the program's
  // messages until ModalResult is set (a button with a modal result sets it); then hides the form
  // and returns ModalResult.
  int ShowModal(HWND owner);
  bool Modal() const { return modal_; }

  // The menu bar; the form keeps its client area's size as it gets one. Called by TMainMenu.
  void SetMainMenu(TMainMenu& menu);
  TMainMenu* MainMenu() const { return menu_; }

  // Alt with a character: presses the visible, enabled button whose caption marks that character
  // as its access key, or focuses the control after such a label or group box. Letters compare
  // without regard to case, Cyrillic included. True when a control took it.
  bool DialogChar(wchar_t character);

  // Called by the application: after construction (arranges the tab order, fires OnCreate) and
  // before destruction (fires OnDestroy). An error from the handler shows the error box.
  void DoCreate();
  void DoDestroy();

  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Gives the window the frame that holds the client area of the given size, centred on the screen.
  void PlaceCentred(int clientWidth, int clientHeight);
  // WM_COMMAND not reflected to a control: dialog navigation, then the menu's commands.
  bool HandleCommand(WORD command);
  void DropFiles(HDROP drop);
  // Makes the form's font for its DPI.
  void MakeFont();
  // WM_DPICHANGED: the new DPI and the window rectangle the system suggests for it.
  void ChangeDpi(int dpi, const RECT& suggested);

  win::TFontHandle font_;                 // the font of the form and of all its controls
  TDpiScale scale_;                       // design pixels to the window's pixels
  int nextControlId_ = 1000;         // identifier for the next control without a fixed one
  TWinControl* pendingFocus_ = nullptr;  // active control chosen before the form was shown
  TFormProps props_;                 // the layout the form was made with
  TMainMenu* menu_ = nullptr;        // the menu bar, or none
  bool modal_ = false;               // shown by ShowModal, which has not returned yet
};

}  // namespace vcl
