// The archiver window: its construction, the archive shown in the list, the sorting by columns,
// the status line and which commands are offered.
#include "product/vellamix/window/archive_form.h"

#include <algorithm>
#include <utility>

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_layout.h"
#include "product/vellamix/window/count_text.h"
#include "product/vellamix/window/entry_columns.h"
#include "product/vellamix/window/failure_text.h"
#include "product/vellamix/window/name_code_page_setting.h"
#include "product/vellamix/window/recent_archives.h"
#include "vcl/application.h"

using namespace vellamix;
using namespace vcl;

namespace window {

namespace {

// The commands that need an open archive, and those that need entries besides.
constexpr int kArchiveCommands[] = {cmClose, cmAddFiles, cmAddFolder, cmAllFiles};
// Delete is not in either list because it needs a selection, not just entries. UpdateActions
// enables it on its own.
constexpr int kEntryCommands[] = {cmExtract, cmTest, cmSelectAll};

// The caption for the archive at path: the product's name and the archive's file name.
std::string CaptionFor(const std::string& path) {
  // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
  // kept. For example, "D:\a\b.vmx" gives "b.vmx".
  return std::string(kProductDisplayName) + " - " + path.substr(path.find_last_of("\\/") + 1);
}

// The commands of the packing speeds.
constexpr std::pair<int, TPackSpeed> kSpeedCommands[] = {
    {cmSpeedFast, TPackSpeed::psFast}, {cmSpeedNormal, TPackSpeed::psNormal}, {cmSpeedBest, TPackSpeed::psBest}};

// The address line in the view of all files.
constexpr char kAllFilesAddress[] = "Все файлы";

}  // namespace

// The speed and the code page come from the stored settings before the body runs, because the body
// hands them to miSpeedClick and miNameCodePageClick.
TArchiveForm::TArchiveForm()
    : TForm("TArchiveForm", kArchiveFormLayout.Form),
      mmMain(*this, kArchiveFormLayout.mmMain),
      tbMain(*this, kArchiveFormLayout.tbMain),
      edAddress(*this, kArchiveFormLayout.edAddress),
      edDamage(*this, kArchiveFormLayout.edDamage),
      lvEntries(*this, kArchiveFormLayout.lvEntries),
      sbStatus(*this, kArchiveFormLayout.sbStatus),
      speed_(ReadPackSpeed()),
      nameCodePage_(ReadNameCodePage()) {
  mmMain.OnClick(cmCreate) = [this] { miCreateClick(); };
  mmMain.OnClick(cmOpen) = [this] { miOpenClick(); };
  mmMain.OnClick(cmClose) = [this] { miCloseClick(); };
  mmMain.OnClick(cmExit) = [this] { miExitClick(); };
  mmMain.OnClick(cmAddFiles) = [this] { miAddFilesClick(); };
  mmMain.OnClick(cmAddFolder) = [this] { miAddFolderClick(); };
  mmMain.OnClick(cmExtract) = [this] { miExtractClick(); };
  mmMain.OnClick(cmTest) = [this] { miTestClick(); };
  mmMain.OnClick(cmDelete) = [this] { miDeleteClick(); };
  mmMain.OnClick(cmSelectAll) = [this] { miSelectAllClick(); };
  mmMain.OnClick(cmAllFiles) = [this] { miAllFilesClick(); };
  mmMain.OnClick(cmFolderUp) = [this] { miFolderUpClick(); };
  // Each speed command captures its own speed by value, so every lambda keeps the speed of its own
  // command.
  for (const auto& [command, speed] : kSpeedCommands) mmMain.OnClick(command) = [this, speed] { miSpeedClick(speed); };
  for (const TNameCodePageChoice& choice : NameCodePageChoices())
    mmMain.OnClick(choice.Command) = [this, codePage = choice.CodePage] { miNameCodePageClick(codePage); };
  mmMain.OnClick(cmHelpContents) = [this] { miHelpContentsClick(); };
  mmMain.OnClick(cmAbout) = [this] { miAboutClick(); };
  mmMain.OnClick(cmOpenEntry) = [this] { miOpenEntryClick(); };
  mmMain.OnClick(cmViewEntry) = [this] { miViewEntryClick(); };
  mmMain.OnClick(cmProperties) = [this] { miPropertiesClick(); };
  // The recent-archive commands are numbered one after another from cmRecentFirst, and index 0 is
  // the first archive offered.
  for (int index = 0; index < kRecentArchiveCount; ++index)
    mmMain.OnClick(cmRecentFirst + index) = [this, index] { miRecentClick(index); };
  // The list asks for each item's text and picture by index through these handlers. So rows_ must
  // always match the item count that ShowFolder sets.
  lvEntries.OnGetItemText = [this](int item, int column) { return lvEntriesGetItemText(item, column); };
  lvEntries.OnGetItemImage = [this](int item) { return lvEntriesGetItemImage(item); };
  lvEntries.OnColumnClick = [this](int column) { lvEntriesColumnClick(column); };
  lvEntries.OnItemActivate = [this](int item) { lvEntriesItemActivate(item); };
  lvEntries.OnKeyDown = [this](WORD key) { lvEntriesKeyDown(key); };
  lvEntries.OnSelectionChange = [this] { lvEntriesSelectionChange(); };
  lvEntries.OnBeginDrag = [this] { lvEntriesBeginDrag(); };
  lvEntries.SetSmallImages(icons_.List());
  OnScaleChange = [this] { FormScaleChange(); };
  OnDropFiles = [this](const std::vector<std::string>& paths) { FormDropFiles(paths); };
  OnClose = [this] { FormClose(); };
  // These get the values already held, so no setting is written (both write only on a change).
  // With no archive shown, nothing is read again; only the menu check marks are set.
  miSpeedClick(speed_);
  miNameCodePageClick(nameCodePage_);
  // The damage line starts hidden. ShowDamage compares the wanted state with Visible(), so this
  // first state must match a window with no archive.
  edDamage.Hide();
  ShowRecent(ReadRecentArchives());
  // Showing no archive sets the plain caption, the "no archive" status and the disabled commands.
  ShowContents(std::nullopt);
}

// Opening the path already shown (Reload, a change of code page) skips LeaveArchive and leaves the
// recent list alone. The files opened from the archive and its key then stay. If reading fails,
// the window first shows no archive, and then the exception goes on to the caller.
bool TArchiveForm::OpenArchive(const std::string& path) {
  const bool another = !contents_ || contents_->Path() != path;
  if (another && !LeaveArchive()) return false;
  try {
    ShowContents(TArchiveContents::Read(path, nameCodePage_));
  } catch (...) {
    ShowContents(std::nullopt);
    throw;
  }
  // The recent list is updated only after a successful read of a different archive.
  if (another) ShowRecent(RememberRecentArchive(path));
  return true;
}

// For the same path, the folder, the sort, the key and the opened files are kept. That is how a
// reload after a job keeps the view. Any other contents, or none, reset all of them.
void TArchiveForm::ShowContents(std::optional<TArchiveContents> contents) {
  const bool sameArchive = contents && contents_ && contents->Path() == contents_->Path();
  if (!sameArchive) {
    opened_.Clear();  // the files opened from the archive shown go with it
    key_.reset();
    sortColumn_ = -1;
    sortDescending_ = false;
    folder_.clear();
  }
  contents_ = std::move(contents);
  folders_.reset();
  if (contents_) {
    std::vector<std::string> names;
    std::vector<int64_t> sizes;
    std::vector<bool> folderEntries;
    for (const TArchiveEntry& entry : contents_->Entries()) {
      names.push_back(entry.Name);
      sizes.push_back(entry.ExpandedSize);
      folderEntries.push_back(entry.Folder);
    }
    // The three vectors are parallel: position i of each describes entry i.
    folders_.emplace(names, sizes, folderEntries);
  }
  ShowDamage();
  // After a change the folder shown may have gone: the nearest folder above it that is left.
  while (folders_ && !folders_->Exists(folder_)) folder_ = TArchiveFolders::Parent(folder_);
  // A different archive has folder_ already cleared and starts at its top. For the same archive,
  // the folder found by the loop above is shown.
  ShowFolder(sameArchive ? folder_ : std::string());
  // A new archive starts at its top, not where the last one's list was scrolled to.
  if (!sameArchive && !rows_.empty()) lvEntries.MakeVisible(0);
  SetCaption(contents_ ? CaptionFor(contents_->Path()) : std::string(kProductDisplayName));
  UpdateActions();
  UpdateStatus();
}

// This does nothing when no archive is shown. Otherwise it goes through OpenArchive with the same
// path, and anything it raises reaches the caller; RunArchiveJob catches it.
void TArchiveForm::Reload() {
  if (!contents_) return;
  OpenArchive(contents_->Path());
}

// rows_ is rebuilt and sorted every time. The focus is the row that is Same as focus, and the
// first row when there is no focus or no row matches.
void TArchiveForm::ShowFolder(const std::string& folder, const std::optional<TEntryRow>& focus) {
  folder_ = folder;
  rows_.clear();
  if (contents_) rows_ = allFiles_ ? AllFileRows(contents_->Entries()) : FolderRows(*folders_, folder_);
  SortRows();
  lvEntries.SetItemCount(static_cast<int>(rows_.size()));
  if (!rows_.empty()) {
    int focused = 0;
    for (size_t row = 0; focus && row < rows_.size(); ++row)
      if (rows_[row].Same(*focus)) focused = static_cast<int>(row);
    lvEntries.SetFocusedItem(focused);
  }
  // Examples: an empty address with no archive; "Все файлы" in the view of all files; "\" at the
  // top folder.
  edAddress.SetText(!contents_ ? std::string() : allFiles_ ? std::string(kAllFilesAddress) : "\\" + folder_);
  mmMain.SetChecked(cmAllFiles, allFiles_);
  // A column of -1 means archive order, which shows no arrow.
  lvEntries.SetSortArrow(sortColumn_, sortColumn_ < 0 ? TSortArrow::saNone
                                                      : (sortDescending_ ? TSortArrow::saDown : TSortArrow::saUp));
  UpdateActions();
  UpdateStatus();
}

void TArchiveForm::SortRows() {
  // Without a sort column, the rows keep the order that FolderRows or AllFileRows gave them.
  if (sortColumn_ < 0 || !contents_) return;
  window::SortRows(rows_, contents_->Entries(), static_cast<TEntryColumn>(sortColumn_), sortDescending_);
}

std::string TArchiveForm::lvEntriesGetItemText(int item, int column) {
  // With no archive, or with an item or column out of range, the text is empty and nothing is
  // indexed.
  if (!contents_ || item < 0 || item >= static_cast<int>(rows_.size()) || column < 0 || column >= ecCount) return {};
  return RowText(rows_[item], contents_->Entries(), static_cast<TEntryColumn>(column));
}

// An item outside rows_ gets -1 as its picture.
int TArchiveForm::lvEntriesGetItemImage(int item) {
  if (item < 0 || item >= static_cast<int>(rows_.size())) return -1;
  const TFolderItem& shown = rows_[item].Item;
  return shown.IsFolder ? icons_.FolderIcon() : icons_.FileIcon(shown.Name);
}

void TArchiveForm::lvEntriesColumnClick(int column) {
  if (!contents_) return;
  // The same column again turns the order round.
  sortDescending_ = column == sortColumn_ && !sortDescending_;
  sortColumn_ = column;
  std::vector<TEntryRow> selected;
  // The selection is kept as rows, not as indices, because after sorting the same index shows a
  // different row.
  for (int row : lvEntries.SelectedItems()) selected.push_back(rows_[row]);
  // The rows are rebuilt from the archive before sorting, so every sort starts from the same base
  // order.
  rows_ = allFiles_ ? AllFileRows(contents_->Entries()) : FolderRows(*folders_, folder_);
  SortRows();
  // The same rows stay selected in their new places; the status line is the same.
  restoringSelection_ = true;
  lvEntries.ClearSelection();
  for (size_t row = 0; row < rows_.size(); ++row) {
    const bool wasSelected =
        std::any_of(selected.begin(), selected.end(), [&](const TEntryRow& one) { return one.Same(rows_[row]); });
    if (wasSelected) lvEntries.SetSelected(static_cast<int>(row), true);
  }
  restoringSelection_ = false;
  // The item count is unchanged, but every index now shows a different row, so the whole list is
  // redrawn.
  lvEntries.SetSortArrow(sortColumn_, sortDescending_ ? TSortArrow::saDown : TSortArrow::saUp);
  lvEntries.Invalidate();
}

void TArchiveForm::lvEntriesItemActivate(int item) {
  if (item < 0 || item >= static_cast<int>(rows_.size())) return;
  // The row is a copy because ShowFolder clears rows_. A reference would leave row.Item.Path
  // dangling while it is being shown.
  const TEntryRow row = rows_[item];
  if (row.Up) {
    miFolderUpClick();
  } else if (row.Item.IsFolder) {
    ShowFolder(row.Item.Path);
  } else {
    OpenEntry(row.Item.Entry);
  }
}

void TArchiveForm::lvEntriesKeyDown(WORD key) {
  // Backspace goes up like the ".." row.
  if (key == VK_BACK) miFolderUpClick();
  // The menu key (Shift+F10 reaches the window as WM_CONTEXTMENU): its key-up goes to the menu.
  if (key == VK_APPS) ShowEntryMenu({-1, -1});
}

// folder_ is kept while the view of all files is shown, so turning the view off returns to the
// same folder.
void TArchiveForm::miAllFilesClick() {
  allFiles_ = !allFiles_;
  ShowFolder(folder_);
}

void TArchiveForm::miNameCodePageClick(int codePage) {
  // The setting is written only on a change, and all the check marks are refreshed. Only another
  // format's archive is read again, because its old names depend on the code page.
  if (codePage != nameCodePage_) WriteNameCodePage(codePage);
  nameCodePage_ = codePage;
  for (const TNameCodePageChoice& choice : NameCodePageChoices())
    mmMain.SetChecked(choice.Command, choice.CodePage == nameCodePage_);
  // The names of another format are read again in the code page chosen.
  if (contents_ && !contents_->FormatName().empty()) {
    // The path is copied because a failed OpenArchive clears contents_, and the message still
    // needs the path. The failure is shown here because a menu handler has no caller to pass it
    // to.
    const std::string path = contents_->Path();
    try {
      OpenArchive(path);
    } catch (...) {
      Application.ShowMessageBox(FailureText(std::current_exception(), path), MB_OK | MB_ICONSTOP);
    }
  }
}

void TArchiveForm::ShowDamage() {
  const bool damaged = contents_ && !contents_->Damage().empty();
  edDamage.SetText(damaged ? contents_->Damage() : std::string());
  // The controls are realigned only when the line appears or goes, so the list makes room for it
  // or takes the space back.
  if (damaged == edDamage.Visible()) return;
  edDamage.SetVisible(damaged);
  AlignControls();
}

void TArchiveForm::miSpeedClick(TPackSpeed speed) {
  // As with the code page, the setting is written only when the speed changes.
  if (speed != speed_) WritePackSpeed(speed);
  speed_ = speed;
  for (const auto& [command, choice] : kSpeedCommands) mmMain.SetChecked(command, choice == speed_);
}

void TArchiveForm::miFolderUpClick() {
  // Going up does nothing without an archive, in the view of all files, or at the top. These are
  // the same conditions that disable cmFolderUp in UpdateActions.
  if (!contents_ || allFiles_ || folder_.empty()) return;
  // The folder left is focused in the one above.
  TEntryRow left;
  // The folder being left is found among its parent's items, so ShowFolder can focus it there.
  for (const TFolderItem& item : folders_->ItemsOf(TArchiveFolders::Parent(folder_)))
    if (item.IsFolder && item.Path == folder_) left.Item = item;
  ShowFolder(TArchiveFolders::Parent(folder_), left);
}

void TArchiveForm::lvEntriesSelectionChange() {
  // Changes made by the sort in lvEntriesColumnClick are ignored; only the user's changes refresh
  // the commands and status.
  if (restoringSelection_) return;
  UpdateActions();
  UpdateStatus();
}

// The ".." row adds nothing. A folder row adds every entry below it. Sorting and unique leave each
// index once and in archive order: {5, 2, 5} becomes {2, 5}.
std::vector<int> TArchiveForm::SelectedEntries() const {
  std::vector<int> entries;
  for (int row : lvEntries.SelectedItems()) {
    const TEntryRow& selected = rows_[row];
    if (selected.Up) continue;
    if (!selected.Item.IsFolder) {
      entries.push_back(selected.Item.Entry);
      continue;
    }
    const std::vector<int> below = folders_->EntriesBelow(selected.Item.Path);
    entries.insert(entries.end(), below.begin(), below.end());
  }
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  return entries;
}

// This needs an archive shown, and every index must be one of its entries.
std::vector<std::string> TArchiveForm::EntryNames(const std::vector<int>& entries) const {
  std::vector<std::string> names;
  for (int entry : entries) names.push_back(contents_->Entries()[entry].Name);
  return names;
}

void TArchiveForm::UpdateActions() {
  const bool open = contents_.has_value();
  const bool entries = open && !contents_->Entries().empty();
  // SelectedEntries is worked out again on each call, so Delete follows the selection as it is
  // now.
  const bool selection = open && !SelectedEntries().empty();
  for (int command : kArchiveCommands) {
    mmMain.SetEnabled(command, open);
    tbMain.SetEnabled(command, open);
  }
  for (int command : kEntryCommands) {
    mmMain.SetEnabled(command, entries);
    tbMain.SetEnabled(command, entries);
  }
  mmMain.SetEnabled(cmDelete, selection);
  tbMain.SetEnabled(cmDelete, selection);
  mmMain.SetEnabled(cmFolderUp, open && !allFiles_ && !folder_.empty());
  // Open and View need exactly one file row (ChosenFile). Properties needs only an open archive,
  // because with no file chosen it describes the archive.
  const bool file = ChosenFile().has_value();
  for (int command : {cmOpenEntry, cmViewEntry}) mmMain.SetEnabled(command, file);
  mmMain.SetEnabled(cmProperties, open);
}

void TArchiveForm::UpdateStatus() {
  if (!contents_) {
    sbStatus.SetPanelText(spEntries, "Нет открытого архива");
    sbStatus.SetPanelText(spSizes, "");
    sbStatus.SetPanelText(spSelection, "");
    return;
  }
  const int64_t expanded = contents_->ExpandedTotal();
  const int64_t packed = contents_->CompressedTotal();
  sbStatus.SetPanelText(spEntries, "Всего: " + FileCount(static_cast<int64_t>(contents_->Entries().size())));
  sbStatus.SetPanelText(spSizes, "Размер: " + GroupedNumber(expanded) + " байт, сжато: " + GroupedNumber(packed) +
                                     " байт (" + std::to_string(RatioPercent(expanded, packed)) + "%)");
  const std::vector<int> selected = SelectedEntries();
  int64_t selectedBytes = 0;
  for (int entry : selected) selectedBytes += contents_->Entries()[entry].ExpandedSize;
  // The selection panel is empty when nothing is selected. Its byte count adds up the expanded
  // sizes of the selected entries.
  sbStatus.SetPanelText(spSelection, selected.empty() ? std::string()
                                                      : "Выделено: " + FileCount(static_cast<int64_t>(selected.size())) +
                                                            ", " + GroupedNumber(selectedBytes) + " байт");
}

void TArchiveForm::FormClose() {
  // The window closes only if LeaveArchive lets the archive go. Otherwise it stays open with the
  // archive and its opened files.
  if (LeaveArchive()) Close();
}

}  // namespace window
