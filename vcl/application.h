// TApplication: the program's application object. Initialize prepares the main thread (COM in an
// apartment, the common controls); CreateForm makes a form, the first one becoming the main form;
// Run shows the main form and runs the message loop until Terminate, passing keyboard messages
// through the keyboard shortcuts of the menu and the dialog manager of the form they belong to (all
// in UTF-16, the W functions), and frees the forms at its end. ShowException is the standard error
// box for any error that leaves an event handler.
#pragma once

#include <windows.h>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vcl/form.h"
#include "win/unique_handle.h"

namespace vcl {

// Initialises COM for the thread that creates it and uninitialises it on destruction.
class TComInitialization {
 public:
  TComInitialization() = default;
  TComInitialization(const TComInitialization&) = delete;
  TComInitialization& operator=(const TComInitialization&) = delete;
  ~TComInitialization();
  void Initialize();

 private:
  bool initialized_ = false;  // CoInitializeEx succeeded and must be balanced
};

class TApplication {
 public:
  TApplication() = default;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();

  // The code page of every text the form layer takes and gives (see application_text.h): CP_ACP
  // (the system's ANSI code page) unless the program chooses another, such as CP_UTF8, before
  // it creates its first form.
  UINT TextCodePage() const { return textCodePage_; }
  void SetTextCodePage(UINT codePage) { textCodePage_ = codePage; }

  // Caption of the error box (and, by the wizard's choice, of its forms). Until it is set, the
  // program's file name without its extension.
  const std::string& Title() const;
  void SetTitle(std::string title) { title_ = std::move(title); }

  // The program's icon: its first icon resource, at 32 x 32 (and at 16 x 16 for captions), or at
  // another size (for another DPI: the icon's nearest image, stretched when it has none of that
  // size); null when it has none.
  HICON Icon() { return Icon(kIconSize); }
  HICON SmallIcon() { return Icon(kSmallIconSize); }
  HICON Icon(int size);

  // Creates a form owned by the application; the first form made this way is the main form.
  template <class Form>
  Form& CreateForm() {
    Form& form = Adopt(std::make_unique<Form>());
    if (mainForm_ == nullptr) mainForm_ = &form;
    form.DoCreate();
    return form;
  }
  // Creates a form owned by the application that is not the main form, from the arguments of
  // its constructor.
  template <class Form, class... Arguments>
  Form& CreateOwnedForm(Arguments&&... arguments) {
    Form& form = Adopt(std::make_unique<Form>(std::forward<Arguments>(arguments)...));
    form.DoCreate();
    return form;
  }
  // Fires the form's OnDestroy and destroys it.
  void FreeForm(TForm& form);

  TForm* MainForm() const { return mainForm_; }
  void Run();
  // Dispatches one message taken from the queue as the message loop does (also for the loop of a
  // modal form).
  void ProcessMessage(MSG& message);
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The standard error box: the error's message (a full stop appended when its last character
  // sorts after "."), caption Title, one OK button, the stop icon. The program goes on.
  void ShowException(std::exception_ptr error) noexcept;
  // A message box with caption Title, owned by the active form.
  int ShowMessageBox(const std::string& text, UINT flags);

 private:
  template <class Form>
  Form& Adopt(std::unique_ptr<Form> form) {
    Form& reference = *form;
    forms_.push_back(std::move(form));
    return reference;
  }
  // The window that owns the application's message boxes: the active form, else the main form.
  HWND BoxOwner() const;
  // The form of a top-level window of this layer, or null.
  static TForm* FormOf(HWND window);
  void DestroyForms();

  TComInitialization com_;                     // COM of the main thread
  static constexpr int kIconSize = 32;
  static constexpr int kSmallIconSize = 16;

  std::map<int, win::TIconHandle> icons_;      // see Icon(), by size, each loaded on first use
  std::string title_;                          // see Title()
  UINT textCodePage_ = CP_ACP;                 // see TextCodePage()
  std::vector<std::unique_ptr<TForm>> forms_;  // the forms, in creation order
  TForm* mainForm_ = nullptr;                  // the first form made by CreateForm
  bool terminated_ = false;                    // Terminate was called
};

extern TApplication Application;

}  // namespace vcl
