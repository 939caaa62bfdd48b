// The setup program's entry. It initialises the application, lets only a Windows-1251 system
// pass, puts the start-up notice on screen, creates the wizard (which prepares itself while the
// notice shows) and runs the message loop until the wizard closes. The command line is not read
// and the exit status is always 0.
#include <windows.h>

#include <exception>

#include "install/product_names.h"
#include "setup/code_page_gate.h"
#include "vcl/application.h"
#include "wizard/main_form.h"
#include "wizard/startup_form.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application.Initialize();
    if (!PassCodePageGate()) {
      Application.Terminate();
      return 0;
    }
    StartUpForm = &Application.CreateOwnedForm<TStartUpForm>();
    StartUpForm->Show();
    StartUpForm->Update();
    Application.SetTitle(kSetupCaption);
    Application.CreateForm<TMainForm>();
    Application.Run();
  } catch (...) {
    Application.ShowException(std::current_exception());
  }
  return 0;
}
