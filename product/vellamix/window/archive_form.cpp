// The archiver window: its construction, the archive shown in the list, the sorting by columns,
// the status line and which commands are offered.
#include "product/vellamix/window/archive_form.h"

#include <algorithm>
#include <numeric>

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_layout.h"
#include "product/vellamix/window/count_text.h"
#include "product/vellamix/window/entry_columns.h"
#include "vcl/application.h"

namespace {

// The commands that need an open archive, and those that need entries besides.
constexpr int kArchiveCommands[] = {cmClose, cmAddFiles, cmAddFolder};
constexpr int kEntryCommands[] = {cmExtract, cmTest, cmSelectAll};

// The caption for the archive at path: the product's name and the archive's file name.
std::string CaptionFor(const std::string& path) {
  return std::string(kProductDisplayName) + " - " + path.substr(path.find_last_of("\\/") + 1);
}

}  // namespace

TArchiveForm::TArchiveForm()
    : TForm("TArchiveForm", ArchiveFormLayout.Form),
      mmMain(*this, ArchiveFormLayout.mmMain),
      tbMain(*this, ArchiveFormLayout.tbMain),
      lvEntries(*this, ArchiveFormLayout.lvEntries),
      sbStatus(*this, ArchiveFormLayout.sbStatus) {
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
  mmMain.OnClick(cmHelpContents) = [this] { miHelpContentsClick(); };
  mmMain.OnClick(cmAbout) = [this] { miAboutClick(); };
  lvEntries.OnGetItemText = [this](int item, int column) { return lvEntriesGetItemText(item, column); };
  lvEntries.OnColumnClick = [this](int column) { lvEntriesColumnClick(column); };
  lvEntries.OnSelectionChange = [this] { lvEntriesSelectionChange(); };
  OnDropFiles = [this](const std::vector<std::string>& paths) { FormDropFiles(paths); };
  OnClose = [this] { FormClose(); };
  ShowContents(std::nullopt);
}

void TArchiveForm::OpenArchive(const std::string& path) {
  try {
    ShowContents(TArchiveContents::Read(path));
  } catch (...) {
    ShowContents(std::nullopt);
    throw;
  }
}

void TArchiveForm::ShowContents(std::optional<TArchiveContents> contents) {
  const bool sameArchive = contents && contents_ && contents->Path() == contents_->Path();
  if (!sameArchive) {
    key_.reset();
    sortColumn_ = -1;
    sortDescending_ = false;
  }
  contents_ = std::move(contents);
  order_.resize(contents_ ? contents_->Entries().size() : 0);
  std::iota(order_.begin(), order_.end(), 0);
  SortEntries();
  lvEntries.SetItemCount(static_cast<int>(order_.size()));
  SetCaption(contents_ ? CaptionFor(contents_->Path()) : std::string(kProductDisplayName));
  UpdateActions();
  UpdateStatus();
}

void TArchiveForm::Reload() {
  if (!contents_) return;
  OpenArchive(contents_->Path());
}

void TArchiveForm::SortEntries() {
  if (sortColumn_ < 0 || !contents_) return;
  const auto& entries = contents_->Entries();
  const auto column = static_cast<TEntryColumn>(sortColumn_);
  // Equal entries keep their archive order, whichever way the list is sorted.
  std::sort(order_.begin(), order_.end(), [&](int a, int b) {
    const int order = CompareEntries(entries[a], entries[b], column);
    if (order != 0) return sortDescending_ ? order > 0 : order < 0;
    return a < b;
  });
}

std::string TArchiveForm::lvEntriesGetItemText(int item, int column) {
  if (!contents_ || item < 0 || item >= static_cast<int>(order_.size()) || column < 0 || column >= ecCount) return {};
  return EntryColumnText(contents_->Entries()[order_[item]], static_cast<TEntryColumn>(column));
}

void TArchiveForm::lvEntriesColumnClick(int column) {
  if (!contents_) return;
  // The same column again turns the order round.
  sortDescending_ = column == sortColumn_ && !sortDescending_;
  sortColumn_ = column;
  const std::vector<int> selected = SelectedEntries();
  std::iota(order_.begin(), order_.end(), 0);
  SortEntries();
  // The same entries stay selected in their new rows; the status line is the same.
  restoringSelection_ = true;
  lvEntries.ClearSelection();
  for (size_t row = 0; row < order_.size(); ++row) {
    if (std::binary_search(selected.begin(), selected.end(), order_[row])) lvEntries.SetSelected(static_cast<int>(row), true);
  }
  restoringSelection_ = false;
  lvEntries.Invalidate();
}

void TArchiveForm::lvEntriesSelectionChange() {
  if (restoringSelection_) return;
  UpdateActions();
  UpdateStatus();
}

std::vector<int> TArchiveForm::SelectedEntries() const {
  std::vector<int> entries;
  for (int row : lvEntries.SelectedItems()) entries.push_back(order_[row]);
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::vector<std::string> TArchiveForm::EntryNames(const std::vector<int>& entries) const {
  std::vector<std::string> names;
  for (int entry : entries) names.push_back(contents_->Entries()[entry].Name);
  return names;
}

void TArchiveForm::UpdateActions() {
  const bool open = contents_.has_value();
  const bool entries = open && !contents_->Entries().empty();
  const bool selection = open && lvEntries.SelectedCount() > 0;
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
  sbStatus.SetPanelText(spSelection, selected.empty() ? std::string()
                                                      : "Выделено: " + FileCount(static_cast<int64_t>(selected.size())) +
                                                            ", " + GroupedNumber(selectedBytes) + " байт");
}

void TArchiveForm::FormClose() { Close(); }
