// The setup program's entry. Without switches it is the wizard: it initialises the application,
// lets only a Windows-1251 system pass, puts the start-up notice on screen, creates the wizard
// (which prepares itself while the notice shows) and runs the message loop until the wizard
// closes, ending with 0. With switches (setup_switches.h) it installs or removes without a user
// and ends with the exit code of that run (install/exit_codes.h).
#include <windows.h>

#include <exception>

#include "facts/product_facts.h"
#include "install/exit_codes.h"
#include "setup/code_page_gate.h"
#include "setup/setup_switches.h"
#include "setup/unattended_setup.h"
#include "vcl/application.h"
#include "win/command_line.h"
#include "wizard/main_form.h"
#include "wizard/startup_form.h"

using namespace install;
using namespace vcl;
using namespace win;

namespace setup {

namespace {

void RunWizard() {
  if (!PassCodePageGate()) {
    Application.Terminate();
    return;
  }
  wizard::ShowStartUpNotice();
  Application.SetTitle(kSetupCaption);
  Application.CreateForm<wizard::TMainForm>();
  Application.Run();
}

}  // namespace

}  // namespace setup

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application.Initialize();
    const setup::TSetupSwitches switches = setup::ParseSetupSwitches(CommandLineArguments(GetCommandLineW()));
    if (switches.Action != setup::TSetupAction::kWizard) return setup::RunWithSwitches(switches);
    setup::RunWizard();
  } catch (...) {
    Application.ShowException(std::current_exception());
  }
  return kExitDone;
}
