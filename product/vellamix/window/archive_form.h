// TArchiveForm: the archiver window. It shows one archive at a time (or none): one folder of it
// at a time in a list whose columns sort it (subfolders first, with their total sizes, then files,
// each with the picture Explorer gives its type), the folder's path in an address line above, a
// status line with the count, the sizes and the selection, and the archive's name in the caption.
// Enter or a double click on a folder opens it, on ".." (or Backspace) the folder above; the view
// of all files (Ctrl+F) lists every entry with its path instead. A newly opened archive shows its
// top. ZIP and LZH archives are shown as well, their old names read in the code page chosen in
// the menu ("Кодировка имён", remembered; choosing one reads the archive shown again), names
// outside the window's code page shown whole; a damaged archive of ours shows its whole entries
// with a line above the list saying what is wrong. The menu and the toolbar create, open and close archives, add
// files and folders, extract, test and delete entries, and show the help and the about box;
// files and folders dropped on the window are added, a dropped archive is opened.
//
// Enter or a double click on a file opens it with the program of its type, from a private
// temporary folder; when the window is active again and the program has changed the file, the
// window asks whether to put it back into the archive. F3 shows a file in the window's own text
// view, Alt+Enter the properties of the file selected (or of the archive). The list's context menu
// offers these with extract, test and delete. The Архив menu offers the archives opened last.
// Entries dragged out of the list to Explorer or another drop target are extracted there
// (entry_drag.h).
//
// Long work runs as a job (archive_job.h) while a progress window shows how far it has got; every
// failure is shown in a message box with the product's caption and the reason (failure_text.h).
// The key of an archive with locked entries is asked for when a locked entry is first needed and
// kept for the archive until another one is opened; a wrong key is refused and forgotten.
//
// The behaviour is spread over files by concern: showing the archive (archive_form.cpp) and the
// actions that change or read it (archive_form_actions.cpp), opening, viewing and describing
// entries, the context menu and the recent archives (archive_form_open.cpp), dragging entries out
// (archive_form_drag.cpp). The layout is in
// archive_form_layout.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "product/vellamix/archive_folders.h"
#include "product/vellamix/window/archive_contents.h"
#include "product/vellamix/window/archive_form_ids.h"
#include "product/vellamix/window/entry_open_files.h"
#include "product/vellamix/window/entry_rows.h"
#include "product/vellamix/window/help_form.h"
#include "product/vellamix/window/job_progress.h"
#include "product/vellamix/window/pack_level_setting.h"
#include "product/vellamix/window/shell_icons.h"
#include "product/vellamix/window/view_form.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/list_view.h"
#include "vcl/main_menu.h"
#include "vcl/status_bar.h"
#include "vcl/tool_bar.h"

namespace window {

class TArchiveForm : public vcl::TForm {
 public:
  TArchiveForm();

  // --- Controls ---
  vcl::TMainMenu mmMain;
  vcl::TToolBar tbMain;
  vcl::TEdit edAddress;
  vcl::TEdit edDamage;
  vcl::TListView lvEntries;
  vcl::TStatusBar sbStatus;

  // Shows the archive at path in place of the one shown, once the one shown may go (LeaveArchive);
  // false when the user kept it. A failure to read it is raised, and the window then shows no
  // archive.
  bool OpenArchive(const std::string& path);

  // --- Handlers ---
  void miCreateClick();
  void miOpenClick();
  void miCloseClick();
  void miExitClick();
  void miAddFilesClick();
  void miAddFolderClick();
  void miExtractClick();
  void miTestClick();
  void miDeleteClick();
  void miSelectAllClick();
  void miAllFilesClick();
  void miSpeedClick(TPackSpeed speed);
  void miNameCodePageClick(int codePage);
  void miFolderUpClick();
  void miHelpContentsClick();
  void miAboutClick();
  void miOpenEntryClick();
  void miViewEntryClick();
  void miPropertiesClick();
  void miRecentClick(int index);
  std::string lvEntriesGetItemText(int item, int column);
  int lvEntriesGetItemImage(int item);
  void lvEntriesColumnClick(int column);
  void lvEntriesItemActivate(int item);
  void lvEntriesKeyDown(WORD key);
  void lvEntriesSelectionChange();
  void lvEntriesBeginDrag();
  // Laid out again at another DPI: the list's pictures are made at the new small-icon size.
  void FormScaleChange();
  void FormDropFiles(const std::vector<std::string>& paths);
  void FormClose();
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // --- Showing the archive (archive_form.cpp) ---
  void ShowContents(std::optional<TArchiveContents> contents);
  // Shows the line above the list that says what is wrong with a damaged archive, or hides it.
  void ShowDamage();
  // Reads the archive shown again, after a job changed it (or failed to).
  void Reload();
  // Shows the folder (or, in the view of all files, every entry), the row of focus focused.
  void ShowFolder(const std::string& folder, const std::optional<TEntryRow>& focus = std::nullopt);
  void SortRows();
  void UpdateActions();
  void UpdateStatus();
  // The entries (indices into the contents) of the selected rows, those below a selected folder
  // included, in archive order.
  std::vector<int> SelectedEntries() const;
  std::vector<std::string> EntryNames(const std::vector<int>& entries) const;

  // --- Acting on it (archive_form_actions.cpp) ---
  void AddPaths(const std::vector<std::string>& paths);
  // Makes sure the key is known when any of the entries is locked: asks for it. False when the
  // user declined.
  bool EnsureKeyFor(const std::vector<int>& entries);
  // Runs a job on the archive shown and gives the lines the library reported; none when the job
  // did not end normally: why is then shown (and a wrong key forgotten). Reads the archive again
  // afterwards when the job may have changed it.
  // cancelledNote says, for a job that does not change the archive, what was done before a
  // cancel, given the count of entries done.
  std::optional<std::vector<std::string>> RunArchiveJob(const std::string& action,
                                                        const std::function<void(TJobProgress&)>& work,
                                                        bool changesArchive,
                                                        const std::function<std::string(int64_t)>& cancelledNote = {});
  // RunArchiveJob for work that needs the key when any of the entries is locked: asks for it, and
  // asks again after a wrong one. work gets the key (0: none). False when the user declined.
  std::optional<std::vector<std::string>> RunKeyedJob(const std::vector<int>& entries, const std::string& action,
                                                      const std::function<void(TJobProgress&, int32_t)>& work,
                                                      bool changesArchive,
                                                      const std::function<std::string(int64_t)>& cancelledNote = {});
  // The folder the file dialogs start in: the archive's, else the user's documents.
  std::string DialogFolder() const;
  // The folder the extract form offers (see archive_form_actions.cpp).
  std::string OfferedFolder() const;
  void ShowNotice(const std::string& text, UINT icon = MB_ICONINFORMATION);

  // --- Opening, viewing and describing entries (archive_form_open.cpp) ---
  // The entry of the one file row selected, if that is what is selected.
  std::optional<int> ChosenFile() const;
  // Extracts the entry into a folder of its own and opens it with the program of its type.
  void OpenEntry(int entry);
  // Extracts the entry into a folder of its own; its file, or none when that failed (said).
  std::optional<std::string> ExtractForOpening(int entry, std::string& folder);
  // Asks, for each opened entry whose file a program has changed, whether to put it back into
  // the archive, and does so.
  void CheckOpenedEntries();
  // Puts the changed file of the opened entry back into the archive shown, as a job; true when
  // it went back (a failure is said).
  bool PutBack(const TOpenedEntry& changed);
  // Before the archive shown goes (closed, another opened, the window closed, the session
  // ending) with the files opened from it: asks, for each one a program has changed, whether to
  // put the change into the archive (Да), let it go (Нет) or keep the archive (Отмена), and has a
  // file a program still holds open let go first. False when the archive stays, with its files.
  bool LeaveArchive();
  // The list's context menu at the screen point (-1, -1: at the focused row).
  void ShowEntryMenu(POINT at);
  // Remembers the archive among the recent ones and shows the list in the Архив menu.
  void ShowRecent(const std::vector<std::string>& paths);
  void ShowFailure(std::exception_ptr failure, const std::string& path);

  std::optional<TArchiveContents> contents_;  // the archive shown, or none
  std::optional<vellamix::TArchiveFolders> folders_;  // its folders
  std::string folder_;                        // the folder shown ("" the top)
  bool allFiles_ = false;                     // every entry shown, with its path, instead of a folder
  std::vector<TEntryRow> rows_;               // what the list shows, in its order
  // The pictures of folders and file types, at the small-icon size of the window's DPI.
  TShellIcons icons_{vcl::SystemMetricForDpi(SM_CXSMICON, Scale().Dpi)};
  int sortColumn_ = -1;                       // the column the list is sorted by, or -1 (archive order)
  bool sortDescending_ = false;               // sorted from the largest down
  bool restoringSelection_ = false;           // the list's selection is being put back after a sort
  std::optional<int32_t> key_;                // the key of the archive shown, once given
  TPackSpeed speed_;                          // the speed files are packed at
  int nameCodePage_;                          // the code page of old ZIP and LZH names
  std::unique_ptr<THelpForm> help_;           // the help view, once shown
  std::unique_ptr<TViewForm> view_;           // the text view, once shown
  TOpenedEntries opened_;                     // the entries opened with their programs
  bool checkingOpened_ = false;               // the opened entries are being checked (a box is up)
  std::vector<std::string> recent_;           // the archives the Архив menu offers, newest first
};

}  // namespace window
