// Vellamix.exe: the archiver. Started from the Start menu, from an archive or from a folder's
// command it is a window (start_command.h); given a command line of the archiver's verbs it carries
// it out in the console it was started from, as the Linux program does, and ends with its exit
// status.
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "facts/product_facts.h"
#include "product/vellamix/archiver_program.h"
#include "product/vellamix/window/archive_form.h"
#include "product/vellamix/window/console_attach.h"
#include "product/vellamix/window/failure_text.h"
#include "product/vellamix/window/pack_folder_window.h"
#include "product/vellamix/window/start_command.h"
#include "product/vellamix/window/wide_arguments.h"
#include "rtl/exception.h"
#include "vcl/application.h"
#include "win/ole_session.h"

using namespace vellamix;
using namespace cli;
using namespace vcl;
using namespace rtl;

namespace window {

namespace {

constexpr int kExitFailure = 1;

int RunArchiveWindow(const TStartCommand& command) {
  const win::TOleSession ole;  // entries are dragged out through OLE
  TArchiveForm& form = Application.CreateForm<TArchiveForm>();
  if (command.Kind == TStartKind::OpenArchive) {
    form.Show();
    try {
      form.OpenArchive(command.Path);
    } catch (...) {
      Application.ShowMessageBox(FailureText(std::current_exception(), command.Path), MB_OK | MB_ICONSTOP);
    }
  }
  Application.Run();
  return 0;
}

}  // namespace

// Carries out the program's start command.
int RunArchiver() {
  // The shell's UTF-16 arguments in UTF-8: an archive's name may hold any character.
  const TStartCommand command = ReadStartCommand(WideArguments());
  if (command.Kind == TStartKind::Console) {
    AttachToStartingConsole();
    return RunProgram(kArchiverProgram, __argc, __argv);
  }
  try {
    // The window's texts (its words, paths, entry names and messages) are UTF-8, as the command
    // line's library takes and gives them, so that names of every script are shown and opened.
    Application.SetTextCodePage(CP_UTF8);
    Application.Initialize();
    Application.SetTitle(kProductDisplayName);
    if (command.Kind == TStartKind::PackFolder) return PackFolderWithProgress(command.Path);
    return RunArchiveWindow(command);
  } catch (...) {
    Application.ShowException(std::current_exception());
  }
  return kExitFailure;
}

}  // namespace window

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return window::RunArchiver(); }
