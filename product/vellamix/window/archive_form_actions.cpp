// The archiver window's actions: creating, opening and closing archives, adding files and
// folders, extracting, testing and deleting entries, the help and the about box. Each action that
// works on an archive runs as a job and then says what it did, or why it failed.
#include <shlobj.h>

#include <algorithm>

#include "facts/product_facts.h"
#include "product/cli/archive_reader.h"
#include "product/cli/file_status.h"
#include "product/cli/folder_beside.h"
#include "product/vellamix/window/about_form.h"
#include "product/vellamix/window/archive_form.h"
#include "product/vellamix/window/archive_job.h"
#include "product/vellamix/window/archive_work.h"
#include "product/vellamix/window/count_text.h"
#include "product/vellamix/window/extract_form.h"
#include "product/vellamix/window/failure_detail.h"
#include "product/vellamix/window/failure_text.h"
#include "product/vellamix/window/key_form.h"
#include "vcl/application.h"
#include "vcl/browse_for_folder.h"
#include "vcl/file_dialog.h"
#include "win/wide_text.h"

using namespace vellamix;
using namespace cli;
using namespace vcl;
using namespace win;

namespace window {

namespace {

// The extensions of the other archive formats the window opens, besides its own types.
constexpr const char* kOtherArchiveExtensions[] = {".zip", ".lzh", ".lha"};

// The create dialog's filter: the archive types this window writes, then every file.
const char* ArchiveFilter() {
  // The filter is built once, on the first call. The static string keeps the returned pointer
  // valid. Display names and patterns alternate, separated by '|', and a final '|' ends the list.
  // For extensions .x and .y, the pattern is "*.x;*.y".
  static const std::string filter = [] {
    std::string patterns;
    for (const TArchiveFileType& type : kArchiveFileTypes) patterns += (patterns.empty() ? "*" : ";*") + std::string(type.Extension);
    return "Архивы Vellamix (" + patterns + ")|" + patterns + "|Все файлы (*.*)|*.*|";
  }();
  return filter.c_str();
}
// The open dialog's filter: every archive type the window reads, then every file.
const char* OpenFilter() {
  static const std::string filter = [] {
    std::string patterns;
    for (const TArchiveFileType& type : kArchiveFileTypes) patterns += (patterns.empty() ? "*" : ";*") + std::string(type.Extension);
    // Only the open dialog lists the other formats' extensions; the create dialog offers only the
    // types this window writes.
    for (const char* other : kOtherArchiveExtensions) patterns += ";*" + std::string(other);
    return "Архивы (" + patterns + ")|" + patterns + "|Все файлы (*.*)|*.*|";
  }();
  return filter.c_str();
}
// The extension the dialogs add to a name typed without one (without its dot).
constexpr const char* kDefaultExtension = kArchiveExtension + 1;

// The same npos + 1 rule as CaptionFor: a bare name stays whole.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

// True for a file of a registered archive type, which a drop opens rather than adds.
bool IsArchiveName(const std::string& path) {
  // The extension keeps its dot. It is compared, without regard to case in the user's locale, only
  // against the archiver's own types. So a dropped ".zip" is added to the archive, not opened, and
  // a name with no dot is never an archive.
  const std::string name = FileName(path);
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  const std::string extension = name.substr(dot);
  return std::any_of(std::begin(kArchiveFileTypes), std::end(kArchiveFileTypes), [&](const TArchiveFileType& type) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, Utf8ToWide(extension).c_str(), -1,
                          Utf8ToWide(type.Extension).c_str(), -1) == CSTR_EQUAL;
  });
}

// The folder the archive lies in, with its backslash.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of("\\/") + 1); }

}  // namespace

void TArchiveForm::ShowNotice(const std::string& text, UINT icon) { Application.ShowMessageBox(text, MB_OK | icon); }

void TArchiveForm::ShowFailure(std::exception_ptr failure, const std::string& path) {
  Application.ShowMessageBox(FailureText(failure, path), MB_OK | MB_ICONSTOP);
}

// This needs an archive shown. The path is copied first because Reload may replace or clear
// contents_. The reports stay empty after any cancel or failure. A job that changes the archive is
// followed by Reload either way, so the list matches the file. If that reload fails, the window
// shows no archive.
std::optional<std::vector<std::string>> TArchiveForm::RunArchiveJob(
    const std::string& action, const std::function<void(TJobProgress&)>& work, bool changesArchive,
    const std::function<std::string(int64_t)>& cancelledNote) {
  const std::string archive = contents_->Path();
  std::optional<std::vector<std::string>> reports;
  try {
    reports = RunJob(Handle(), action, work);
  } catch (const EJobCancelled& cancelled) {
    ShowNotice(changesArchive ? "Операция прервана. Архив не изменён."
                              : "Операция прервана." + (cancelledNote ? " " + cancelledNote(cancelled.Done) : ""));
  } catch (const EWrongKey&) {
    // Only a wrong key is forgotten. Other failures keep the key for the next job.
    key_.reset();  // asked for again next time
    ShowFailure(std::current_exception(), archive);
  } catch (...) {
    ShowFailure(std::current_exception(), archive);
  }
  if (changesArchive) {
    try {
      Reload();
    } catch (...) {
      ShowFailure(std::current_exception(), archive);
    }
  }
  return reports;
}

// The loop repeats only when a nonzero key was used, the job failed with a wrong key (key_ was
// then reset), and the archive is still shown. If the user cancels the key form, the loop ends
// with no reports. Every other outcome returns the job's reports as they are.
std::optional<std::vector<std::string>> TArchiveForm::RunKeyedJob(
    const std::vector<int>& entries, const std::string& action, const std::function<void(TJobProgress&, int32_t)>& work,
    bool changesArchive, const std::function<std::string(int64_t)>& cancelledNote) {
  for (;;) {
    if (!EnsureKeyFor(entries)) return std::nullopt;
    // Key 0 means no key is known, which happens only when none of the entries is locked.
    const int32_t key = key_.value_or(0);
    const auto reports = RunArchiveJob(action, [&](TJobProgress& progress) { work(progress, key); }, changesArchive,
                                       cancelledNote);
    // A wrong key was said and forgotten: it is asked for again.
    if (reports || key_ || key == 0 || !contents_) return reports;
  }
}

std::string TArchiveForm::DialogFolder() const {
  if (contents_) return FolderOf(contents_->Path());
  // If SHGetFolderPathW fails, an empty folder is returned and the dialog chooses where to start.
  wchar_t documents[MAX_PATH] = {};
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
    return WideToUtf8(documents);
  return {};
}

std::string TArchiveForm::OfferedFolder() const {
  // Every entry under one folder: beside the archive, where that folder then appears; otherwise a
  // new folder beside it named after it, by the command line's rule (the first free name).
  const std::vector<TFolderItem> top = folders_->ItemsOf("");
  // Example: for D:\a\x.vmx whose only top item is folder "docs", "D:\a" is offered. The trailing
  // backslash is removed except at a drive root, where "C:\" stays whole.
  if (top.size() == 1 && top.front().IsFolder) {
    const std::string beside = FolderOf(contents_->Path());
    return beside.size() > 3 ? beside.substr(0, beside.size() - 1) : beside;  // "C:\" keeps its backslash
  }
  // A candidate name is free when ReadFileStatus finds nothing there.
  return FolderBeside(contents_->Path(), [](const std::string& candidate) { return !ReadFileStatus(candidate); });
}

void TArchiveForm::miCreateClick() {
  const std::string start = DialogFolder();
  TSaveDialog dialog(
      {.Title = "Создать архив", .Filter = ArchiveFilter(), .DefaultExt = kDefaultExtension, .InitialDir = start.c_str()});
  if (!dialog.Execute(Handle())) return;
  // The archive shown is given up only after the dialog is confirmed, so cancelling the dialog
  // never asks about the opened files. A failure to create or to open is shown with the new file's
  // name.
  if (!LeaveArchive()) return;
  try {
    CreateArchive(dialog.FileName());
    OpenArchive(dialog.FileName());
  } catch (...) {
    ShowFailure(std::current_exception(), dialog.FileName());
  }
}

void TArchiveForm::miOpenClick() {
  const std::string start = DialogFolder();
  TOpenDialog dialog(
      {.Title = "Открыть архив", .Filter = OpenFilter(), .DefaultExt = kDefaultExtension, .InitialDir = start.c_str()},
      false);
  if (!dialog.Execute(Handle())) return;
  try {
    // The dialog allows a single file (false). OpenArchive asks LeaveArchive itself when the path
    // is a different archive.
    OpenArchive(dialog.Files().front());
  } catch (...) {
    ShowFailure(std::current_exception(), dialog.Files().front());
  }
}

void TArchiveForm::miCloseClick() {
  if (LeaveArchive()) ShowContents(std::nullopt);
}

void TArchiveForm::miExitClick() { FormClose(); }

void TArchiveForm::miAddFilesClick() {
  const std::string start = DialogFolder();
  TOpenDialog dialog({.Title = "Добавить файлы в архив", .Filter = "Все файлы (*.*)|*.*|", .InitialDir = start.c_str()},
                     true);
  if (dialog.Execute(Handle())) AddPaths(dialog.Files());
}

void TArchiveForm::miAddFolderClick() {
  std::string folder;
  if (BrowseForFolder(Handle(), "Выберите папку, которую добавить в архив:", L"", folder)) AddPaths({folder});
}

void TArchiveForm::FormDropFiles(const std::vector<std::string>& paths) {
  // A single dropped file of our own archive types is opened. Several files, or any other file,
  // are added, and only when an archive is shown.
  if (paths.size() == 1 && IsArchiveName(paths.front())) {
    try {
      OpenArchive(paths.front());
    } catch (...) {
      ShowFailure(std::current_exception(), paths.front());
    }
    return;
  }
  if (!contents_) {
    ShowNotice("Чтобы добавить файлы, сначала создайте или откройте архив.");
    return;
  }
  AddPaths(paths);
}

void TArchiveForm::AddPaths(const std::vector<std::string>& paths) {
  const std::string archive = contents_->Path();
  // New entries of an archive whose entries are locked may be locked with its key as well.
  std::vector<int> keyed;
  // The question is asked only when some entry is already locked. Да passes every index, so
  // EnsureKeyFor asks for the archive's key if it is not known. Нет passes none, and the files are
  // added without a key (0). Any other answer, such as Отмена or closing the box, adds nothing.
  if (contents_->AnyLocked(contents_->AllIndices())) {
    switch (Application.ShowMessageBox("В архиве «" + FileName(archive) +
                                           "» есть закрытые файлы. Закрыть добавляемые файлы ключом архива?",
                                       MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES: keyed = contents_->AllIndices(); break;
      case IDNO: break;
      default: return;
    }
  }
  // The speed, the format and the code page are copied into locals that the job's lambda captures.
  const int level = PackSpeedLevel(speed_);
  const std::string format = contents_->FormatName();
  const int codePage = nameCodePage_;
  TPackOutcome outcome;
  const auto reports = RunKeyedJob(
      keyed, "Упаковка файлов в архив «" + FileName(archive) + "»",
      [&](TJobProgress& progress, int32_t key) {
        outcome = AddToArchive(archive, paths, key, level, progress, format, codePage);
      },
      true);
  // After a cancel or failure nothing more is said here: RunArchiveJob has already shown why.
  if (!reports) return;
  ShowNotice(WithReports("В архив «" + FileName(archive) + "» упаковано: " + FileCount(outcome.Packed) + ".",
                         "Замечания:", *reports));
}

bool TArchiveForm::EnsureKeyFor(const std::vector<int>& entries) {
  // An empty list, or one with no locked entry, never asks. Once the key is known, it is not asked
  // for again until the archive changes or the key proves wrong.
  if (key_ || !contents_->AnyLocked(entries)) return true;
  TKeyForm form(FileName(contents_->Path()));
  form.DoCreate();
  if (form.ShowModal(Handle()) != mrOk) return false;
  key_ = form.Key();
  return true;
}

void TArchiveForm::miExtractClick() {
  const std::vector<int> selected = SelectedEntries();
  // The form is told how many entries are selected, and it returns the choice between the
  // selection and the whole archive.
  TExtractForm form(OfferedFolder(), static_cast<int>(selected.size()));
  form.DoCreate();
  if (form.ShowModal(Handle()) != mrOk) return;
  const std::vector<int> entries = form.SelectedOnly() ? selected : contents_->AllIndices();
  const std::string archive = contents_->Path();
  const std::string folder = form.Folder();
  // When the whole archive is extracted, an empty name list is passed.
  const std::vector<std::string> names = form.SelectedOnly() ? EntryNames(entries) : std::vector<std::string>();
  const int codePage = nameCodePage_;
  TWindowExtraction extraction;
  // The reference points into extraction, so after the lambda assigns it, done gives the final
  // counts.
  const TExtraction& done = extraction.Done;
  const auto reports = RunKeyedJob(
      entries, "Распаковка архива «" + FileName(archive) + "»",
      [&](TJobProgress& progress, int32_t key) {
        extraction = ExtractFromArchive(archive, folder, key, names, progress, codePage);
      },
      false,
      [&](int64_t written) {
        // On a cancel, the note gives the count written before the cancel, from the job's
        // EJobCancelled.
        return "Распаковано " + FileCount(written) + " в папку «" + folder + "», остальные не распакованы.";
      });
  if (!reports) return;
  std::string notice = "Распаковано " + FileCount(done.Written) + " в папку «" + folder + "».";
  if (done.Kept > 0) notice += " Оставлено без замены: " + FileCount(done.Kept) + ".";
  if (done.Failed > 0) notice += " Не распаковано: " + FileCount(done.Failed) + ".";
  if (!extraction.Damage.empty())
    notice += "\r\n\r\nАрхив повреждён, распакованы целые файлы до повреждения. " + RussianDetail(extraction.Damage);
  // The warning icon is used when any file failed or the archive is damaged. An otherwise clean
  // result gets the information icon.
  const bool whole = done.Failed == 0 && extraction.Damage.empty();
  ShowNotice(WithReports(notice, "Ошибки:", *reports), whole ? MB_ICONINFORMATION : MB_ICONWARNING);
}

void TArchiveForm::miTestClick() {
  const std::vector<int> selected = SelectedEntries();
  // Unlike extraction, no form is shown: the selection is tested, or the whole archive when
  // nothing is selected.
  const std::vector<int> entries = selected.empty() ? contents_->AllIndices() : selected;
  const std::string archive = contents_->Path();
  const std::vector<std::string> names = selected.empty() ? std::vector<std::string>() : EntryNames(entries);
  const int codePage = nameCodePage_;
  TTestOutcome outcome;
  const auto reports = RunKeyedJob(
      entries, "Проверка архива «" + FileName(archive) + "»",
      [&](TJobProgress& progress, int32_t key) {
        outcome = TestArchiveEntries(archive, key, names, progress, codePage);
      },
      false,
      [](int64_t tested) { return "Проверено " + FileCount(tested) + ", остальные не проверены."; });
  if (!reports) return;
  if (outcome.Failed == 0) {
    ShowNotice("Проверено " + FileCount(outcome.Tested) + ": ошибок нет.");
    return;
  }
  // CountText picks one of its three word forms by the count. The message gives the archive's full
  // path.
  ShowNotice(WithReports("Архив «" + archive + "» повреждён: ошибки в " +
                             CountText(outcome.Failed, "файле", "файлах", "файлах") + " из " +
                             std::to_string(outcome.Tested) + ".",
                         "Ошибки:", *reports),
             MB_ICONSTOP);
}

void TArchiveForm::miDeleteClick() {
  const std::vector<int> entries = SelectedEntries();
  if (entries.empty()) return;
  if (Application.ShowMessageBox(
          "Удалить из архива выделенные файлы (" + FileCount(static_cast<int64_t>(entries.size())) + ")?",
          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const std::string archive = contents_->Path();
  const std::vector<std::string> names = EntryNames(entries);
  const int codePage = nameCodePage_;
  // Deletion uses no key, and its reports are not shown. RunArchiveJob shows any failure and reads
  // the archive again.
  RunArchiveJob(
      "Удаление файлов из архива «" + FileName(archive) + "»",
      [&](TJobProgress& progress) { DeleteFromArchive(archive, names, progress, codePage); }, true);
}

void TArchiveForm::miSelectAllClick() {
  lvEntries.SelectAll();
  // Focus moves to the list so that the next keys act on the new selection.
  lvEntries.SetFocus();
}

void TArchiveForm::miHelpContentsClick() {
  // The help form is created and loaded on first use only, then shown again and brought to the
  // front each time.
  if (!help_) {
    auto help = std::make_unique<THelpForm>();
    help->DoCreate();
    help->LoadFile(HelpFilePath());
    help_ = std::move(help);
  }
  help_->Show();
  SetForegroundWindow(help_->Handle());
}

void TArchiveForm::miAboutClick() {
  // The about box is modal and lives only until ShowModal returns.
  TAboutForm form;
  form.DoCreate();
  form.ShowModal(Handle());
}

}  // namespace window
