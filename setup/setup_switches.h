// The setup's switches: with none the wizard runs; /SILENT or /VERYSILENT install (or,
// with /REMOVE, remove) without a user, with the choices the other switches make. The command line
// is outside input, so it is read strictly: every word is a known switch, given once, with a
// value exactly where the switch takes one, and a value that holds what it may hold. Switch names
// and component names are compared without regard to case.
//
//   /SILENT              no wizard and no questions; only the progress window is shown
//   /VERYSILENT          nothing is shown at all
//   /DIR="folder"        the install folder: a full path (C:\... or \\server\share\...)
//   /COMPONENTS="list"   comma-separated: archiver, help, unpacker, openarchives, packfolders
//   /GROUP=0..3          the shortcut place: none, Start menu, Programs, Programs\Стандартные
//   /DESKTOP, /NODESKTOP a link on the desktop, or none
//   /NOICONS             no link at all (as /GROUP=0 /NODESKTOP)
//   /LOG="file"          a UTF-8 log of every change made, and of the failure
//   /REMOVE              Remove all, without its question
//   /?                   the switches in a message box
#pragma once

#include <string>
#include <vector>

#include "install/setup_choices.h"

namespace setup {

// What the setup does.
enum class TSetupAction {
  kWizard,   // no switch: the wizard
  kUsage,    // /?: the switches in a message box
  kInstall,  // /SILENT or /VERYSILENT without /REMOVE
  kRemove,   // /REMOVE
  kRefused,  // the command line is not valid: see Refusal
};

// How much the user sees of an unattended run.
enum class TQuietness {
  kShown,       // neither /SILENT nor /VERYSILENT: boxes may be shown
  kSilent,      // /SILENT: the progress window only
  kVerySilent,  // /VERYSILENT: nothing
};

// The command line as the setup reads it.
struct TSetupSwitches {
  TSetupAction Action = TSetupAction::kWizard;
  TQuietness Quietness = TQuietness::kShown;  // also known for a refused command line when given
  std::string Refusal;       // kRefused: what is wrong, naming the word
  std::string InstallPath;   // /DIR in the ANSI code page; empty: the wizard's default
  bool Components[3] = {true, true, true};      // SetupChoices::Component items, as ticked
  bool ExplorerIntegration[2] = {true, true};   // SetupChoices::ExplorerItem items, as ticked
  int ShortcutLocation = install::SetupChoices::kPrograms;  // SetupChoices::ShortcutPlace
  bool DesktopShortcut = false;                 // /DESKTOP
  std::string LogPath;       // /LOG in the ANSI code page; empty: no log
};

// Reads the words after the program's name (CommandLineArguments, win/command_line.h).
TSetupSwitches ParseSetupSwitches(const std::vector<std::wstring>& arguments);

// The text of /?: every switch, the component names and the exit codes.
extern const char kSetupUsageText[];

}  // namespace setup
