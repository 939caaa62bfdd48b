// The setup's command line as it reads it: what a good command line chooses, and that every bad
// one is refused with a text naming the fault while its quietness still holds (a refused
// /VERYSILENT run shows nothing either).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "setup/setup_switches.h"
#include "win/command_line.h"

using namespace install;
using namespace win;
using namespace setup;

namespace {

// Puts a program name in front of the test's switches. The first token of the line is the program
// itself (the quoted path alone in the first test gives no switch at all), so the text each test
// passes becomes the arguments after it.
TSetupSwitches Parse(const std::wstring& commandLine) {
  return ParseSetupSwitches(CommandLineArguments(L"setup.exe " + commandLine));
}

TEST(SetupSwitches, NoSwitchIsTheWizardAndQuestionMarkAloneIsTheUsage) {
  // The quoted program path holds a space and Cyrillic letters and must be read as one token, so
  // no argument is left and the wizard is chosen.
  EXPECT_EQ(ParseSetupSwitches(CommandLineArguments(L"\"C:\\Мой диск\\setup.exe\"")).Action, TSetupAction::kWizard);
  // "/?" on its own gives the usage; with any other switch beside it, the line is refused ("/?
  // stands alone" in the table below).
  EXPECT_EQ(Parse(L"/?").Action, TSetupAction::kUsage);
}

TEST(SetupSwitches, VerySilentAloneInstallsWhatTheWizardWouldByDefault) {
  // Switch names are matched without regard to case: "/verysilent" here, "/Dir" and "/desktop"
  // further on.
  const TSetupSwitches switches = Parse(L"/verysilent");
  EXPECT_EQ(switches.Action, TSetupAction::kInstall);
  EXPECT_EQ(switches.Quietness, TQuietness::kVerySilent);
  // An empty install path means no /DIR was given.
  EXPECT_EQ(switches.InstallPath, "");
  // With no /COMPONENTS, every component and every Explorer integration is chosen.
  for (bool item : switches.Components) EXPECT_TRUE(item);
  for (bool item : switches.ExplorerIntegration) EXPECT_TRUE(item);
  EXPECT_EQ(switches.ShortcutLocation, SetupChoices::kPrograms);
  EXPECT_FALSE(switches.DesktopShortcut);
  EXPECT_EQ(switches.LogPath, "");
}

TEST(SetupSwitches, EveryChoiceOfTheWizardCanBeMadeOnTheCommandLine) {
  // The /Dir value ends in a backslash just before its closing quote. The expected path keeps that
  // backslash and takes the quote as the end of the value. /COMPONENTS mixes component names and
  // Explorer-integration names (PackFolders) in one list, in any case.
  const TSetupSwitches switches =
      Parse(L"/SILENT /Dir=\"C:\\Program Files\\Программы\\\" /COMPONENTS=\"Archiver,help,PackFolders\" "
            L"/GROUP=3 /desktop /LOG=\"C:\\logs\\журнал установки.txt\"");
  EXPECT_EQ(switches.Action, TSetupAction::kInstall);
  EXPECT_EQ(switches.Quietness, TQuietness::kSilent);
  EXPECT_EQ(switches.InstallPath, "C:\\Program Files\\Программы\\");
  EXPECT_TRUE(switches.Components[SetupChoices::kArchiver]);
  EXPECT_TRUE(switches.Components[SetupChoices::kHelp]);
  EXPECT_FALSE(switches.Components[SetupChoices::kConsoleUnpacker]);
  EXPECT_FALSE(switches.ExplorerIntegration[SetupChoices::kOpenArchives]);
  EXPECT_TRUE(switches.ExplorerIntegration[SetupChoices::kPackFolders]);
  // /GROUP=3 chooses kAccessories as the shortcut location.
  EXPECT_EQ(switches.ShortcutLocation, SetupChoices::kAccessories);
  EXPECT_TRUE(switches.DesktopShortcut);
  EXPECT_EQ(switches.LogPath, "C:\\logs\\журнал установки.txt");
}

TEST(SetupSwitches, NoIconsAndAnEmptyComponentListChooseNothing) {
  // /NOICONS and an empty /COMPONENTS= clear every choice. A server-and-share path counts as a
  // full folder path, unlike "\\server" alone in the refused cases.
  const TSetupSwitches switches = Parse(L"/VERYSILENT /NOICONS /COMPONENTS= /DIR=\\\\server\\share\\Vellamix");
  EXPECT_EQ(switches.Action, TSetupAction::kInstall);
  for (bool item : switches.Components) EXPECT_FALSE(item);
  for (bool item : switches.ExplorerIntegration) EXPECT_FALSE(item);
  EXPECT_EQ(switches.ShortcutLocation, SetupChoices::kNoMenuLink);
  EXPECT_FALSE(switches.DesktopShortcut);
  EXPECT_EQ(switches.InstallPath, "\\\\server\\share\\Vellamix");
}

TEST(SetupSwitches, RemoveTakesOnlyTheQuietnessAndTheLog) {
  // Install switches such as /DIR beside /REMOVE are refused (see the table below).
  const TSetupSwitches switches = Parse(L"/REMOVE /VERYSILENT /LOG=remove.log");
  EXPECT_EQ(switches.Action, TSetupAction::kRemove);
  EXPECT_EQ(switches.LogPath, "remove.log");
}

// The quietness is read from every quietness switch on the line, even one after the fault ("/FOO
// /SILENT" keeps kSilent). When both quietness switches are given, the first one holds. A
// malformed one such as "-VERYSILENT" counts as none.
struct RefusedCase {
  const wchar_t* commandLine;
  TQuietness quietness;  // as the refused run keeps it
  // Only compared as a prefix, so the text after it may carry details such as the offending value.
  const char* refusal;   // the start of the refusal's text
};

// Each /DIR refusal below keeps what ends up in registered commands a plain absolute folder. A
// relative or drive-relative path, a server without a share, any of % | / : or tab, empty or dot
// segments, a doubled backslash, and a segment ending in a space are all refused. /GROUP wants
// exactly one digit, so "02" is refused as well as "4".
const RefusedCase kRefusedCases[] = {
    {L"/VERYSILENT /FOO", TQuietness::kVerySilent, "Unknown switch: /FOO"},
    {L"/FOO /SILENT", TQuietness::kSilent, "Unknown switch: /FOO"},
    {L"/SILENT VERYSILENT", TQuietness::kSilent, "Not a switch: VERYSILENT"},
    {L"-VERYSILENT", TQuietness::kShown, "Not a switch: -VERYSILENT"},
    {L"/DIR=C:\\Vellamix", TQuietness::kShown, "The switches need /SILENT or /VERYSILENT"},
    {L"/VERYSILENT /SILENT", TQuietness::kVerySilent, "/SILENT and /VERYSILENT exclude each other"},
    {L"/VERYSILENT /verysilent", TQuietness::kVerySilent, "/VERYSILENT is given twice"},
    {L"/? /VERYSILENT", TQuietness::kVerySilent, "/? stands alone"},
    {L"/VERYSILENT /GROUP=4", TQuietness::kVerySilent, "/GROUP takes 0, 1, 2 or 3: 4"},
    {L"/VERYSILENT /GROUP=02", TQuietness::kVerySilent, "/GROUP takes 0, 1, 2 or 3: 02"},
    {L"/VERYSILENT /GROUP", TQuietness::kVerySilent, "/GROUP needs a value"},
    {L"/VERYSILENT /DESKTOP=1", TQuietness::kVerySilent, "/DESKTOP takes no value"},
    {L"/VERYSILENT /DESKTOP /NODESKTOP", TQuietness::kVerySilent, "/DESKTOP and /NODESKTOP exclude each other"},
    {L"/VERYSILENT /NOICONS /GROUP=1", TQuietness::kVerySilent, "/NOICONS excludes /GROUP and /DESKTOP"},
    {L"/VERYSILENT /REMOVE /DIR=C:\\X", TQuietness::kVerySilent, "/REMOVE takes no install switch: /DIR"},
    {L"/VERYSILENT /COMPONENTS=archiver,zip", TQuietness::kVerySilent, "/COMPONENTS names an unknown component \"zip\""},
    {L"/VERYSILENT /COMPONENTS=archiver,", TQuietness::kVerySilent, "/COMPONENTS ends in a comma"},
    {L"/VERYSILENT /LOG=", TQuietness::kVerySilent, "/LOG needs a file name"},
    // The install folder is a folder path and nothing else: it goes into registered commands.
    {L"/VERYSILENT /DIR=", TQuietness::kVerySilent, "/DIR takes a full folder path"},
    {L"/VERYSILENT /DIR=Vellamix", TQuietness::kVerySilent, "/DIR takes a full folder path"},
    {L"/VERYSILENT /DIR=C:Vellamix", TQuietness::kVerySilent, "/DIR takes a full folder path"},
    {L"/VERYSILENT /DIR=\\\\server", TQuietness::kVerySilent, "/DIR names a server without a share"},
    {L"/VERYSILENT /DIR=\"C:\\X\\%1\"", TQuietness::kVerySilent, "/DIR holds a character"},
    {L"/VERYSILENT /DIR=\"C:\\a|calc.exe\"", TQuietness::kVerySilent, "/DIR holds a character"},
    {L"/VERYSILENT /DIR=C:\\a/b", TQuietness::kVerySilent, "/DIR holds a character"},
    {L"/VERYSILENT /DIR=C:\\a:b", TQuietness::kVerySilent, "/DIR holds a character"},
    {L"/VERYSILENT /DIR=\"C:\\a\tb\"", TQuietness::kVerySilent, "/DIR holds a character"},
    {L"/VERYSILENT /DIR=C:\\a\\..\\Windows", TQuietness::kVerySilent, "/DIR holds an empty"},
    {L"/VERYSILENT /DIR=C:\\a\\\\b", TQuietness::kVerySilent, "/DIR holds an empty"},
    {L"/VERYSILENT /DIR=\"C:\\a \\b\"", TQuietness::kVerySilent, "/DIR holds an empty"},
    {L"/VERYSILENT /DIR=C:\\日本", TQuietness::kVerySilent, "/DIR holds a character the system's code page"},
};

TEST(SetupSwitches, EveryBadCommandLineIsRefusedNamingItsFault) {
  for (const RefusedCase& test : kRefusedCases) {
    const TSetupSwitches switches = Parse(test.commandLine);
    // Turns the wide command line into a narrow text, printed with any failed expectation so the
    // failing case can be told apart.
    const std::string shown = ToAnsiShown(test.commandLine);
    EXPECT_EQ(switches.Action, TSetupAction::kRefused) << shown;
    EXPECT_EQ(switches.Quietness, test.quietness) << shown;
    // rfind(prefix, 0) can match only at position 0, so it returns 0 exactly when the refusal
    // starts with the expected text.
    EXPECT_EQ(switches.Refusal.rfind(test.refusal, 0), 0u) << shown << ": " << switches.Refusal;
  }
}

TEST(SetupSwitches, AnInstallFolderMustLeaveRoomForTheLongestInstalledPath) {
  // "Help\Vellamix.hlp" (17 characters) below the folder and its backslash must stay below 260.
  const std::wstring fits = L"C:\\" + std::wstring(238, L'a');
  // "C:\" plus 238 letters is 241 characters. With a backslash and the 17 of "Help\Vellamix.hlp"
  // that makes 259, which stays below 260.
  EXPECT_EQ(Parse(L"/VERYSILENT /DIR=" + fits).Action, TSetupAction::kInstall);
  // One letter more gives 242 + 1 + 17 = 260, which is no longer below 260, so the folder is
  // refused.
  EXPECT_EQ(Parse(L"/VERYSILENT /DIR=" + fits + L"a").Refusal.rfind("/DIR is too long", 0), 0u);
}

}  // namespace
