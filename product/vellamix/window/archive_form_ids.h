// Identifiers of the archiver window's commands and of the controls of its forms. They let the
// programs that drive the window from outside (the end-to-end tests) send a command and find a
// control in the window tree without relying on its text.
#pragma once

namespace window {

// The commands of the menu; the toolbar's buttons send the same ones.
enum TArchiveCommand : int {
  cmCreate = 201,    // Archive: create
  cmOpen,            // Archive: open
  cmClose,           // Archive: close
  cmExit,            // Archive: exit
  cmAddFiles,        // Actions: add files
  cmAddFolder,       // Actions: add a folder
  cmExtract,         // Actions: extract (all or the selected entries)
  cmTest,            // Actions: test
  cmDelete,          // Actions: delete the selected entries
  cmSelectAll,       // Actions: select every entry
  cmHelpContents,    // Help: contents
  cmAbout,           // Help: about
  cmAllFiles,        // View: every entry with its path, or one folder at a time (checked: all)
  cmFolderUp,        // View: the folder above
  cmSpeedFast,       // Actions: packing speed: fast (level 1)
  cmSpeedNormal,     // Actions: packing speed: normal (the default level)
  cmSpeedBest,       // Actions: packing speed: the smallest archive (level 9)
  cmOpenEntry,       // Actions: open the focused file with its program
  cmViewEntry,       // Actions: show the focused file in the window's text view
  cmProperties,      // Actions: the selected entry's properties, or the archive's
  cmRecentFirst = 280,  // Archive: the most recently opened archive; the others follow
};

// View: the code page of the names of old ZIP and LZH archives (name_code_page_setting.h).
enum TNameCodePageCommand : int {
  cmNames866 = 260,
  cmNames932,
  cmNames437,
  cmNames850,
  cmNames1251,
  cmNamesUtf8,
};

// Controls of the archiver window.
enum TArchiveFormControlId : int {
  idToolBar = 301,
  idEntryList,
  idStatusBar,
  idAddress,  // the address line: the folder shown
};

// The line above the list that says what is wrong with a damaged archive (hidden for a whole one).
inline constexpr int idDamage = 320;

// The panels of the status line.
enum TStatusPanel : int {
  spEntries,    // how many entries
  spSizes,      // their sizes together
  spSelection,  // the selected entries
};

// The columns of the entry list.
enum TEntryColumn : int {
  ecName,
  ecSize,
  ecPacked,
  ecRatio,
  ecMethod,
  ecDate,
  ecAttributes,
  ecLocked,
  ecCount
};

// Controls of the small forms.
enum TDialogControlId : int {
  idKeyPrompt = 401,  // key form: the request
  idKeyEdit,          // key form: the key typed
  idKeyOK,
  idKeyCancel,
  idProgressAction,   // progress window: what is being done
  idProgressEntry,    // progress window: the entry worked on
  idProgressBar,
  idProgressPercent,  // progress window: the percentage as text
  idProgressCancel,
  idExtractPrompt,    // extract form: the request
  idExtractFolder,    // extract form: the folder typed
  idExtractBrowse,
  idExtractAll,       // extract form: every entry
  idExtractSelected,  // extract form: the selected entries
  idExtractOK,
  idExtractCancel,
  idHelpText,         // help view: the text
  idAboutIcon,
  idAboutName,
  idAboutVersion,
  idAboutOK,
  idReplacePrompt,    // replace form: the file and that it is there
  idReplaceExisting,  // replace form: the size and date of the file there
  idReplaceNew,       // replace form: the size and date of the entry
  idReplaceQuestion,
  idReplaceYes,
  idReplaceYesToAll,
  idReplaceNo,
  idReplaceNoToAll,
  idReplaceRename,
  idReplaceCancel,
  idPropertiesList,   // properties box: the fields and their values
  idPropertiesOK,
  idViewText,         // text view: the entry's text
  idHelpTopics,       // help view: the contents list
};

}  // namespace window
