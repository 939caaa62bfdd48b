// The product's facts, each spelled once: what the setup calls itself, the files it installs and
// the package entries they come from, the registry keys that record and register an
// installation, the archives' extensions and the archiver's command words. The archiver (its
// command line and its window), the setup, the wizard, the installer and the uninstaller all take
// them from here, and the build takes the package's entries from here too
// (resources/CMakeLists.txt reads the k...Entry lines). Texts are in the text of the program
// that compiles them: Windows-1251 in the setup, the wizard and the uninstaller, UTF-8 in the
// archiver window. The texts outside ASCII are therefore plain constexpr (one copy in each source
// that uses them): a program linking both halves keeps each spelling where it is compiled.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace product_facts_detail {

// The texts joined, at compile time, into one terminated array (for names made of other names).
template <size_t... Sizes>
constexpr auto Join(const char (&... parts)[Sizes]) {
  std::array<char, (Sizes + ...) - sizeof...(Sizes) + 1> joined{};
  size_t at = 0;
  for (std::string_view part : {std::string_view(parts, Sizes - 1)...}) {
    for (char c : part) joined[at++] = c;
  }
  return joined;
}

}  // namespace product_facts_detail

// --- What the product is called ---

// The caption of the wizard, of the start-up notice and of every message box of the setup and of
// the uninstaller; also the application title of the setup.
constexpr char kSetupCaption[] = "Мастер установки Vellamix";
// The archiver's name for the user: the links' file name and description, the Uninstall entry's
// DisplayName.
constexpr char kProductDisplayName[] = "Архиватор Vellamix";
inline constexpr char kPublisher[] = "Quistarel";
// The product's version, set here only: `vellamix --version` prints it, the Programs list shows it
// (the Uninstall entry's DisplayVersion), and the build reads it for the project's version and the
// Debian package (the top CMakeLists.txt reads this line).
inline constexpr char kProductVersion[] = "1.0";
// The publisher's folder below the Program Files folder, and the default install folder in it.
inline constexpr char kPublisherFolder[] = "Orrindale";
inline constexpr auto kDefaultProductFolderText = product_facts_detail::Join(kPublisherFolder, "\\Vellamix\\");
inline constexpr const char* kDefaultProductFolder = kDefaultProductFolderText.data();

// --- The archives and the archiver's command words ---

// The extension of the archives the archiver makes (FOLDER.vma for a folder packed with /fi).
inline constexpr char kArchiveExtension[] = ".vma";
// An archive file type: its extension, and the class the registry names it by.
struct TArchiveFileType {
  const char* Extension;  // with its dot
  const char* ClassName;  // the key below HKEY_CLASSES_ROOT that says how it opens
};
// The extensions registered for the archiver, which it opens (and a drop on its window opens
// rather than adds).
inline constexpr TArchiveFileType kArchiveFileTypes[] = {{kArchiveExtension, "Vellamix.VMA"},
                                                         {".vmt", "Vellamix.VMT"}};

// The verbs of the archiver's command line, each the first argument.
inline constexpr char kListVerb[] = "l";
inline constexpr char kTestVerb[] = "t";
inline constexpr char kExtractVerb[] = "x";
inline constexpr char kPrintVerb[] = "p";
inline constexpr char kAddVerb[] = "a";
inline constexpr char kDeleteVerb[] = "d";
inline constexpr char kUpdateVerb[] = "u";
inline constexpr const char* kVerbWords[] = {kListVerb,  kTestVerb,   kExtractVerb, kPrintVerb,
                                             kAddVerb,   kDeleteVerb, kUpdateVerb};
// The words that ask for the command line's help.
inline constexpr const char* kHelpWords[] = {"--help", "-h", "-?", "/?"};
// The words that ask for the program's version, each alone on the command line.
inline constexpr const char* kVersionWords[] = {"--version", "-V"};
// True when word is one of the words.
template <size_t Count>
constexpr bool IsOneOf(std::string_view word, const char* const (&words)[Count]) {
  for (std::string_view known : words)
    if (word == known) return true;
  return false;
}
// The folder command: "/fi FOLDER" packs the folder into FOLDER.vma beside it (the Explorer
// command the setup registers writes the first form; the other is taken as well).
inline constexpr char kPackFolderWord[] = "/fi";
inline constexpr const char* kPackFolderWords[] = {kPackFolderWord, "/FI"};

// --- The package the setup carries (resources of type "VELLAMIX") and its entries ---

inline constexpr char kPackageResource[] = "PACKAGE";
inline constexpr char kEulaResource[] = "EULA";
inline constexpr char kEulaEntry[] = "\\EULA.rtf";
inline constexpr char kUninstallerEntry[] = "\\unsetup.exe";
inline constexpr char kArchiverEntry[] = "\\vellamix.exe";
inline constexpr char kHelpFileEntry[] = "\\Vellamix.HLP";
inline constexpr char kHelpContentsEntry[] = "\\Vellamix.CNT";
inline constexpr char kConsoleUnpackerEntry[] = "\\zoded.exe";

// --- The files written into the install folder ---

inline constexpr char kUninstallerFileName[] = "UnSetUp.exe";  // hidden
inline constexpr char kArchiverFileName[] = "Vellamix.exe";
inline constexpr char kConsoleUnpackerFileName[] = "ZoDED.exe";
// The subfolder of the help files, and their names in it.
inline constexpr char kHelpFolder[] = "Help";
inline constexpr char kHelpFileName[] = "Vellamix.hlp";
inline constexpr char kHelpContentsFileName[] = "Vellamix.cnt";

// --- Registry keys, from the root of their hive ---

// HKEY_CURRENT_USER: the product key, opened by the wizard for its whole run (FProductKey), and
// the installed-components record, a section of it.
inline constexpr char kProductKeyPath[] = "\\Software\\Quistarel\\Vellamix\\1.0";
inline constexpr char kRecordSection[] = "Installed Components";
inline constexpr auto kRecordKeyPathText = product_facts_detail::Join(kProductKeyPath, "\\", kRecordSection);
inline constexpr const char* kRecordKeyPath = kRecordKeyPathText.data();

// HKEY_LOCAL_MACHINE: the Uninstall entry, the key kUninstallEntryName below its parent.
inline constexpr char kUninstallParentKey[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr char kUninstallEntryName[] = "Vellamix";
inline constexpr auto kUninstallKeyText = product_facts_detail::Join(kUninstallParentKey, "\\", kUninstallEntryName);
inline constexpr const char* kUninstallKey = kUninstallKeyText.data();
