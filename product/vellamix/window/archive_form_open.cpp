// The archiver window: opening an entry with its program and putting a changed file back, the
// text view, the properties box, the list's context menu and the archives opened last.
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#include <utility>

#include "product/cli/read_only_file.h"
#include "product/vellamix/window/archive_form.h"
#include "product/vellamix/window/archive_job.h"
#include "product/vellamix/window/archive_work.h"
#include "product/vellamix/window/context_menu.h"
#include "product/vellamix/window/count_text.h"
#include "product/vellamix/window/entry_properties.h"
#include "product/vellamix/window/failure_text.h"
#include "product/vellamix/window/properties_form.h"
#include "product/vellamix/window/recent_archives.h"
#include "rtl/stream.h"
#include "vcl/application.h"
#include "win/wide_text.h"

using namespace vcl;
using namespace rtl;
using namespace win;

namespace window {

namespace {

// Posted to the window as it becomes active: the opened entries are checked once the activation
// is over (a message box shown within it would take the activation away again).
constexpr UINT kCheckOpened = WM_APP + 40;

std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

// Why the shell could not open a file, in the user's words.
std::string OpenFailure(DWORD error) {
  switch (error) {
    case ERROR_NO_ASSOCIATION: return "для файлов этого типа не назначена программа.";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "программа, назначенная для файлов этого типа, не найдена.";
    case ERROR_CANCELLED: return "открытие отменено.";
    default: return "ошибка " + std::to_string(error) + ".";
  }
}

}  // namespace

std::optional<int> TArchiveForm::ChosenFile() const {
  if (!contents_) return std::nullopt;
  const std::vector<int> selected = lvEntries.SelectedItems();
  if (selected.size() != 1) return std::nullopt;
  const TEntryRow& row = rows_[selected.front()];
  if (row.Up || row.Item.IsFolder) return std::nullopt;
  return row.Item.Entry;
}

void TArchiveForm::miOpenEntryClick() {
  if (const std::optional<int> entry = ChosenFile()) OpenEntry(*entry);
}

std::optional<std::string> TArchiveForm::ExtractForOpening(int entry, std::string& folder) {
  const std::string archive = contents_->Path();
  const std::string name = contents_->Entries()[entry].Name;
  try {
    folder = opened_.NewFolder();
  } catch (...) {
    ShowFailure(std::current_exception(), archive);
    return std::nullopt;
  }
  TWindowExtraction done;
  const auto reports = RunKeyedJob(
      {entry}, "Распаковка файла «" + FileName(name) + "»",
      [&](TJobProgress& progress, int32_t key) {
        done = ExtractFromArchive(archive, folder, key, {name}, progress, nameCodePage_);
      },
      false);
  if (!reports) return std::nullopt;
  if (done.Done.Written != 1) {
    ShowNotice(WithReports("Файл «" + FileName(name) + "» не распакован.", "Ошибки:", *reports), MB_ICONSTOP);
    return std::nullopt;
  }
  return folder + name;
}

void TArchiveForm::OpenEntry(int entry) {
  const std::string name = contents_->Entries()[entry].Name;
  std::string folder;
  if (!ExtractForOpening(entry, folder)) return;
  const TOpenedEntry& opened = opened_.Opened(name, folder);
  const std::wstring file = Utf8ToWide(opened.File);
  const std::wstring directory = Utf8ToWide(opened.Folder);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.hwnd = Handle();
  info.lpFile = file.c_str();
  info.lpDirectory = directory.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info))
    ShowNotice("Не удалось открыть файл «" + FileName(name) + "»: " + OpenFailure(GetLastError()), MB_ICONWARNING);
}

void TArchiveForm::CheckOpenedEntries() {
  if (!contents_ || checkingOpened_) return;
  checkingOpened_ = true;
  for (const TOpenedEntry& changed : opened_.Changed()) {
    if (!contents_) break;
    const std::string archive = contents_->Path();
    const int answer = Application.ShowMessageBox("Файл «" + FileName(changed.Entry) + "» изменён после открытия. " +
                                                      "Обновить его в архиве «" + FileName(archive) + "»?",
                                                  MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) {
      opened_.Accept(changed.File);  // asked again only when it changes again
      continue;
    }
    PutBack(changed);
  }
  checkingOpened_ = false;
}

bool TArchiveForm::PutBack(const TOpenedEntry& changed) {
  const std::string archive = contents_->Path();
  // The file lies in its folder under the entry's path: the path's first part, added as the a
  // verb adds a file or folder, gives the entry its own name again.
  const size_t firstEnd = changed.Entry.find('\\', 1);
  const std::string top = changed.Folder + changed.Entry.substr(0, firstEnd);
  // A locked entry goes back locked with the archive's key.
  std::vector<int> keyed;
  for (size_t index = 0; index < contents_->Entries().size(); ++index)
    if (contents_->Entries()[index].Name == changed.Entry && contents_->Entries()[index].Locked)
      keyed.push_back(static_cast<int>(index));
  const int level = PackSpeedLevel(speed_);
  // An archive of another format gets the file back in its own format.
  const std::string format = contents_->FormatName();
  const int codePage = nameCodePage_;
  const auto reports = RunKeyedJob(
      keyed, "Обновление файла «" + FileName(changed.Entry) + "» в архиве «" + FileName(archive) + "»",
      [&](TJobProgress& progress, int32_t key) { AddToArchive(archive, {top}, key, level, progress, format, codePage); },
      true);
  if (reports) opened_.Accept(changed.File);
  return reports.has_value();
}

bool TArchiveForm::LeaveArchive() {
  if (!contents_ || opened_.Empty()) return true;
  if (checkingOpened_) return false;  // a question about them is up: it is answered first
  checkingOpened_ = true;
  const std::string archive = contents_->Path();
  bool leave = true;
  while (leave) {
    for (const TOpenedEntry& changed : opened_.Changed()) {
      const int answer = Application.ShowMessageBox("Файл «" + FileName(changed.Entry) +
                                                        "» изменён. Поместить изменения в архив «" +
                                                        FileName(archive) + "»?",
                                                    MB_YESNOCANCEL | MB_ICONQUESTION);
      if (answer == IDNO) {
        opened_.Accept(changed.File);  // the change is let go with the file
        continue;
      }
      leave = answer == IDYES && contents_ && PutBack(changed);
      if (!leave || !contents_) break;
    }
    if (!leave || !contents_) break;
    // A file a program still holds would outlive the archive's closing: a change saved in it
    // afterwards would reach no archive. The program lets it go first.
    const std::vector<TOpenedEntry> held = opened_.HeldOpen();
    if (held.empty()) break;
    leave = Application.ShowMessageBox("Файл «" + FileName(held.front().Entry) +
                                           "» ещё открыт в другой программе: изменения, сохранённые в нём потом, не "
                                           "попадут в архив «" + FileName(archive) +
                                           "». Закройте его в программе и повторите.",
                                       MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY;
  }
  checkingOpened_ = false;
  // The boxes and the progress window gave the window the activation back: what has changed was
  // asked about just now.
  MSG pending;
  while (PeekMessageW(&pending, Handle(), kCheckOpened, kCheckOpened, PM_REMOVE)) {
  }
  return leave;
}

void TArchiveForm::miViewEntryClick() {
  const std::optional<int> entry = ChosenFile();
  if (!entry) return;
  std::string folder;
  const std::optional<std::string> file = ExtractForOpening(*entry, folder);
  if (!file) return;
  TMemoryStream data;
  try {
    const cli::TReadOnlyFile extracted(*file);  // opened by its whole name (UTF-8)
    cli::TFileView source(extracted);
    data.LoadFromStream(source);
  } catch (...) {
    ShowFailure(std::current_exception(), *file);
    return;
  }
  if (!view_) {
    auto view = std::make_unique<TViewForm>();
    view->DoCreate();
    view_ = std::move(view);
  }
  view_->ShowEntry(contents_->Entries()[*entry].Name,
                   std::string(reinterpret_cast<const char*>(data.Memory()), static_cast<size_t>(data.Size())));
  view_->Show();
  SetForegroundWindow(view_->Handle());
}

void TArchiveForm::miPropertiesClick() {
  if (!contents_) return;
  const std::optional<int> entry = ChosenFile();
  TPropertiesForm form(entry ? "Свойства: " + FileName(contents_->Entries()[*entry].Name)
                             : "Свойства архива: " + FileName(contents_->Path()),
                       entry ? EntryProperties(*contents_, *entry) : ArchiveProperties(*contents_));
  form.DoCreate();
  form.ShowModal(Handle());
}

void TArchiveForm::ShowEntryMenu(POINT at) {
  if (!contents_) return;
  if (at.x == -1 && at.y == -1) {
    // From the keyboard: at the focused row, else at the list's corner.
    RECT place{LVIR_LABEL, 0, 0, 0};
    const int focused = lvEntries.FocusedItem();
    if (focused < 0 || !SendMessageW(lvEntries.Handle(), LVM_GETITEMRECT, focused, reinterpret_cast<LPARAM>(&place)))
      place = RECT{};
    at = {place.left + (place.bottom - place.top) / 2, place.bottom};
    ClientToScreen(lvEntries.Handle(), &at);
  }
  const int command = TrackEntryMenu(Handle(), at, [this](int command) { return mmMain.Enabled(command); });
  if (command != 0) mmMain.Dispatch(command);
}

void TArchiveForm::ShowRecent(const std::vector<std::string>& paths) {
  recent_ = paths;
  ShowRecentArchives(GetSubMenu(mmMain.Handle(), 0), cmExit, recent_);
  DrawMenuBar(Handle());
}

void TArchiveForm::miRecentClick(int index) {
  if (index < 0 || index >= static_cast<int>(recent_.size())) return;
  const std::string path = recent_[index];
  if (GetFileAttributesW(Utf8ToWide(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
    ShowRecent(ReadRecentArchives());  // it is dropped from the list
    ShowNotice("Архив «" + path + "» не найден.", MB_ICONWARNING);
    return;
  }
  try {
    OpenArchive(path);
  } catch (...) {
    ShowFailure(std::current_exception(), path);
  }
}

bool TArchiveForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) != lvEntries.Handle()) break;
      ShowEntryMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      result = 0;
      return true;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) PostMessageW(Handle(), kCheckOpened, 0, 0);
      break;
    case kCheckOpened:
      CheckOpenedEntries();
      result = 0;
      return true;
    case WM_QUERYENDSESSION:
      result = LeaveArchive() ? TRUE : FALSE;
      return true;
    case WM_ENDSESSION:
      // The process ends without its destructors: the opened files go now.
      if (wParam) opened_.Clear();
      result = 0;
      return true;
    default:
      break;
  }
  return TForm::HandleMessage(message, wParam, lParam, result);
}

}  // namespace window
