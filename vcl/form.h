// TForm: a top-level window of the program, made as a modeless dialog so that the dialog manager
// gives it keyboard navigation (Tab, Alt+letter, Enter, Esc) inside the application's message
// loop. Its window class is named after the form class (TMainForm, TStartUpForm).
//
// The form has a dialog frame without border icons, a client area of a fixed size, is centred on
// the screen, and gives every control the font "MS Sans Serif" of height -11. Its events fire as
// the platform's do: OnCreate once the form and its controls exist, OnShow just before it becomes
// visible, OnDestroy before its windows go. The form is a component and frees what it adopts.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "rtl/component.h"
#include "vcl/win_control.h"
#include "win/unique_handle.h"

// A handler of a form or control event.
using TControlEvent = std::function<void()>;

// Modal results that buttons carry.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = IDOK;
inline constexpr int mrCancel = IDCANCEL;

// How a form is laid out.
struct TFormProps {
  int ClientWidth = 0;   // client area, pixels
  int ClientHeight = 0;
  std::string Caption;   // window caption
};

class TButton;

class TForm : public TWinControl, public TComponent {
 public:
  // className names the form's window class; props give its frame.
  TForm(const char* className, const TFormProps& props);
  ~TForm() override;

  TControlEvent OnCreate;
  TControlEvent OnShow;
  TControlEvent OnDestroy;

  // The result of the last button with a modal result that was pressed.
  int ModalResult = mrNone;
  // The button that Esc presses, and the button that Enter presses when no button has the focus.
  TButton* CancelButton = nullptr;
  TButton* DefaultButton = nullptr;

  HFONT Font() const { return font_.Get(); }
  int NextControlId() { return nextControlId_++; }

  // The control that has (or, before the form is shown, will get) the keyboard focus.
  TWinControl* ActiveControl() const;
  void SetActiveControl(TWinControl& control);

  // Makes the form visible (OnShow first) and focuses its active or first tab control.
  void Show();
  void Hide() { SetVisible(false); }
  // Paints what is invalid now, without waiting for the message loop.
  void Update() { UpdateWindow(Handle()); }
  // The main form's closing ends the program; another form is hidden.
  void Close();

  // Alt with a character: presses the visible, enabled button whose caption marks that character
  // as its access key, or focuses the control after such a label or group box. Letters compare
  // without regard to case, Cyrillic included. True when a control took it.
  bool DialogChar(char character);

  // Called by the application: after construction (arranges the tab order, fires OnCreate) and
  // before destruction (fires OnDestroy). An error from the handler shows the error box.
  void DoCreate();
  void DoDestroy();

  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  TFontHandle font_;                 // the font of the form and of all its controls
  int nextControlId_ = 1000;         // identifier for the next control without a fixed one
  TWinControl* pendingFocus_ = nullptr;  // active control chosen before the form was shown
};
