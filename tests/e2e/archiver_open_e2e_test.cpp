// End-to-end tests of what the archiver window does with one entry and with the archives it
// opened: the list's context menu (mouse and keyboard) and the properties box of an entry and of
// the archive; a file opened with its program and put back into the archive once the program has
// changed it, and asked about before the archive or the window goes (the session's end, another
// archive, closing) when it changed while the window was active; the window's own text view, the
// temporary files gone with the window; the archives
// opened last offered again, a removed one dropped; the help's contents beside its topics. They
// drive the real Vellamix.exe as ArchiverScenario describes.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <string>
#include <vector>

#include "archive/compress.h"
#include "archive/crc32.h"
#include "rtl/stream.h"
#include "rtl/string_list.h"
#include "tests/e2e/archiver_scenario.h"
#include "tests/e2e/remote_controls.h"
#include "tests/support/win/ansi_text.h"
#include "tests/support/win/read_back.h"
#include "win/unique_handle.h"

using namespace archive;
using namespace win;
using namespace rtl;
using namespace window;

namespace {

using win_test::Ansi;
using win_test::FileText;
using win_test::Wide;

// An entry's expanded data, read with the archive component.
std::string EntryData(const std::string& archive, const std::string& name) {
  TFileStream source(archive, TFileMode::fmOpenRead);
  TMemoryStream expanded;
  TCompress component;
  component.ExpandEntry(source, expanded, name);
  return std::string(reinterpret_cast<const char*>(expanded.Memory()), static_cast<size_t>(expanded.Size()));
}

void PressKey(HWND window, WORD key) {
  PostMessageW(window, WM_KEYDOWN, key, 1);
  PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

std::wstring Digits(const std::wstring& text) {
  std::wstring digits;
  for (wchar_t c : text)
    if (c >= L'0' && c <= L'9') digits += c;
  return digits;
}

// The rows of a properties box: field -> value.
std::vector<std::pair<std::wstring, std::wstring>> Fields(HWND form) {
  std::vector<std::pair<std::wstring, std::wstring>> fields;
  for (const auto& row : ListViewRows(FindControl(form, idPropertiesList), 2)) fields.emplace_back(row[0], row[1]);
  return fields;
}
std::wstring Field(HWND form, const std::wstring& name) {
  for (const auto& [field, value] : Fields(form))
    if (field == name) return value;
  return L"(none)";
}

// The folders the window made for opened entries (Vellamix.PROCESS in the temporary folder).
std::vector<std::string> WorkFolders() {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH + 1, temp);
  std::vector<std::string> folders;
  WIN32_FIND_DATAA found;
  TFindHandle search(FindFirstFileA((std::string(temp) + "Vellamix.*").c_str(), &found));
  if (!search) return folders;
  do {
    folders.push_back(std::string(temp) + found.cFileName);
  } while (FindNextFileA(search.Get(), &found));
  return folders;
}

class ArchiverEntries : public ArchiverScenario {
 protected:
  void OpenSampleArchive() {
    PackSample(archive_);
    StartArchiver(L"\"" + Wide(archive_) + L"\"");
    WaitWindow();
    ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == 1; }));
    Command(cmAllFiles);
    ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == static_cast<int>(SampleFiles().size()); }));
  }
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> texts;
    for (int row = 0; row < ListViewCount(EntryList()); ++row) texts.push_back(ListViewText(EntryList(), row, ecName));
    return texts;
  }
  // Selects exactly the entry of that name (none for ""); gives its row.
  int SelectOnly(const std::wstring& name) {
    const std::vector<std::wstring> names = Names();
    int chosen = -1;
    for (size_t row = 0; row < names.size(); ++row) {
      SetListViewSelected(EntryList(), static_cast<int>(row), names[row] == name);
      if (names[row] == name) chosen = static_cast<int>(row);
    }
    return chosen;
  }
  // A right click on a row of the list, as the mouse gives it.
  void RightClickRow(int row) {
    RemoteMemory memory(EntryList(), sizeof(RECT));
    RECT place{LVIR_LABEL, 0, 0, 0};
    memory.Write(&place, sizeof place);
    SendMessageW(EntryList(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(memory.At()));
    memory.Read(&place, sizeof place);
    POINT pointer{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    const LPARAM at = MAKELPARAM(pointer.x, pointer.y);
    // The menu opens where the pointer is, as it does under the user's click.
    ClientToScreen(EntryList(), &pointer);
    SetCursorPos(pointer.x, pointer.y);
    PostMessageW(EntryList(), WM_RBUTTONDOWN, MK_RBUTTON, at);
    PostMessageW(EntryList(), WM_RBUTTONUP, 0, at);
  }
  // The properties box, once it has come with its fields.
  HWND WaitProperties() {
    HWND form = WaitProgramWindow(L"TPropertiesForm");
    if (form != nullptr) WaitFor([&] { return !Fields(form).empty(); });
    return form;
  }
  void CloseForm(HWND form, int okId) {
    PostClick(FindControl(form, okId));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(form); }));
  }

  const std::string archive_ = kWork + "Архив.vma";
};

TEST_F(ArchiverEntries, TheContextMenuOffersTheEntryCommandsAndPropertiesDescribeTheEntryOrTheArchive) {
  OpenSampleArchive();
  const SampleFile& report = SampleFiles().front();  // отчёт.txt
  const int row = SelectOnly(L"Документы\\" + Wide(report.relative));
  ASSERT_GE(row, 0);
  RightClickRow(row);
  HWND menu = WaitProgramWindow(L"#32768");
  ASSERT_NE(menu, nullptr) << "no context menu after a right click";
  Shot(L"archiver_context_menu");
  // Свойства by its access key, once the menu's own loop takes keys (until then they are lost).
  HWND form = nullptr;
  for (int attempt = 0; attempt < 20 && form == nullptr && IsWindowVisible(menu); ++attempt) {
    PostMessageW(menu, WM_CHAR, L'с', 1);
    WaitFor([&] { return (form = archiver_->FindTopLevel(L"TPropertiesForm")) != nullptr; },
            std::chrono::milliseconds(500));
  }
  form = WaitProperties();
  ASSERT_NE(form, nullptr) << "Свойства in the context menu showed no properties box";
  EXPECT_EQ(WindowText(form), L"Свойства: " + Wide(report.relative));
  EXPECT_EQ(Field(form, L"Имя"), L"\\Документы\\" + Wide(report.relative));
  EXPECT_EQ(Digits(Field(form, L"Размер")), std::to_wstring(report.data.size()));
  EXPECT_FALSE(Digits(Field(form, L"Сжат")).empty());
  EXPECT_EQ(Field(form, L"Сжатие").back(), L'%');
  EXPECT_EQ(Field(form, L"Закрыт"), L"Нет");
  EXPECT_NE(Field(form, L"Дата").find(L':'), std::wstring::npos);
  TCrc32 crc;
  crc.Add(report.data.data(), report.data.size());
  wchar_t hex[9];
  std::swprintf(hex, 9, L"%08X", static_cast<unsigned>(crc.Value()));
  EXPECT_EQ(Field(form, L"CRC-32"), hex) << "the CRC-32 the entry's note holds";
  Shot(L"archiver_properties");
  CloseForm(form, idPropertiesOK);

  // From the keyboard (the menu key) at the focused row; Esc leaves it without a command.
  PressKey(EntryList(), VK_APPS);
  menu = WaitProgramWindow(L"#32768");
  ASSERT_NE(menu, nullptr) << "no context menu after the menu key";
  for (int attempt = 0; attempt < 20 && IsWindowVisible(menu); ++attempt) {
    PressKey(menu, VK_ESCAPE);
    WaitFor([&] { return !IsWindowVisible(menu); }, std::chrono::milliseconds(500));
  }
  EXPECT_FALSE(IsWindowVisible(menu));
  EXPECT_EQ(archiver_->FindTopLevel(L"TPropertiesForm"), nullptr) << "Esc chose a command";

  // Nothing selected: Alt+Enter describes the archive.
  SelectOnly(L"");
  Command(cmProperties);
  form = WaitProperties();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(WindowText(form), L"Свойства архива: Архив.vma");
  EXPECT_EQ(Field(form, L"Архив"), Wide(archive_));
  EXPECT_EQ(Field(form, L"Содержит"), L"3 файла");
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExA(archive_.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(Digits(Field(form, L"Размер архива")), std::to_wstring(data.nFileSizeLow));
  EXPECT_EQ(Field(form, L"Комментарий"), L"(нет)");
  EXPECT_NE(Field(form, L"Создан").find(L':'), std::wstring::npos);
  CloseForm(form, idPropertiesOK);
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverEntries, AFileOpenedWithItsProgramGoesBackIntoTheArchiveOnceChangedAndF3ShowsItsText) {
  // Text files open with the system's text editor (Wine's prefix has the editor's file type but
  // does not give it to .txt).
  HKEY type = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, ".txt", 0, nullptr, 0, KEY_WRITE, nullptr, &type, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(type, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("txtfile"), 8);
  RegCloseKey(type);
  OpenSampleArchive();
  const std::string entry = "\\Документы\\отчёт.txt";
  ASSERT_GE(SelectOnly(L"Документы\\отчёт.txt"), 0);
  PressKey(EntryList(), VK_RETURN);
  // Extracted into the window's own temporary folder and opened by the program of .txt files.
  std::string opened;
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& folder : WorkFolders())
      if (GetFileAttributesA((folder + "\\1" + entry).c_str()) != INVALID_FILE_ATTRIBUTES) opened = folder + "\\1" + entry;
    return !opened.empty();
  })) << "the entry was not extracted for opening";
  EXPECT_EQ(FileText(opened), SampleFiles().front().data);
  HWND program = nullptr;
  EXPECT_TRUE(WaitFor([&] { return (program = FindWindowW(L"Notepad", nullptr)) != nullptr; }))
      << "the program of .txt files did not open it";

  // The program saves a changed text; the window, active again, asks to put it back.
  const std::string changed = "Изменённый отчёт.\r\n";
  win_test::WriteFileText(opened, changed);
  if (program != nullptr) {
    SetForegroundWindow(program);
    PostMessageW(program, WM_CLOSE, 0, 0);
  }
  // Active again. Windows tells the window so when the foreground comes back to it; under Wine's
  // virtual display the program does not always take the foreground first, and the window, never
  // left, is then told nothing: the activation is told here as Windows tells it.
  SetForegroundWindow(window_);
  PostMessageW(window_, WM_ACTIVATE, WA_ACTIVE, 0);
  HWND question = WaitArchiverBox();
  ASSERT_NE(question, nullptr) << "the window did not ask about the changed file";
  EXPECT_EQ(BoxText(question), L"Файл «отчёт.txt» изменён после открытия. Обновить его в архиве «Архив.vma»?");
  Answer(question, IDYES);
  EXPECT_TRUE(WaitFor([&] { return EntryData(archive_, entry) == changed; })) << "the archive kept the old text";
  ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == static_cast<int>(SampleFiles().size()); }));
  // Asked once: activated again without a change, the window says nothing.
  SetForegroundWindow(window_);
  PostMessageW(window_, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(archiver_->FindTopLevel(L"#32770", kArchiverTitle), nullptr);

  // F3: the entry's text in the window's own view.
  ASSERT_GE(SelectOnly(L"Документы\\отчёт.txt"), 0);
  PressKey(EntryList(), VK_F3);
  HWND view = WaitProgramWindow(L"TViewForm");
  ASSERT_NE(view, nullptr) << "F3 showed no view";
  EXPECT_TRUE(WaitFor([&] { return WindowText(FindControl(view, idViewText)) == Wide(changed); }))
      << Ansi(WindowText(FindControl(view, idViewText)));
  EXPECT_NE(GetWindowLongW(FindControl(view, idViewText), GWL_STYLE) & ES_READONLY, 0);

  // The temporary files go with the window.
  CloseWindowAndExpectExit();
  EXPECT_EQ(WorkFolders(), std::vector<std::string>{}) << "temporary files left behind";
}

TEST_F(ArchiverEntries, AnOpenedFileChangedWhileTheWindowWasActiveIsAskedAboutBeforeItsArchiveOrTheWindowGoes) {
  const std::string second = kWork + "Второй.vma";
  PackSample(second);
  OpenSampleArchive();
  const std::string entry = "\\Документы\\data.bin";
  const std::string original = EntryData(archive_, entry);
  // A type no program opens: the window says so, and keeps the file it extracted for opening.
  ASSERT_GE(SelectOnly(L"Документы\\data.bin"), 0);
  PressKey(EntryList(), VK_RETURN);
  ExpectBoxStarting(L"Не удалось открыть файл «data.bin»");
  std::string opened;
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& folder : WorkFolders())
      if (GetFileAttributesA((folder + "\\1" + entry).c_str()) != INVALID_FILE_ATTRIBUTES) opened = folder + "\\1" + entry;
    return !opened.empty();
  }));
  // The window, active again, has looked at the file; the change comes while it stays active.
  Sleep(1000);
  const std::string changed = "Изменено, пока окно было активно.\r\n";
  win_test::WriteFileText(opened, changed);
  const std::wstring question = L"Файл «data.bin» изменён. Поместить изменения в архив «Архив.vma»?";

  // The session ending: Отмена keeps the session, the archive and the file.
  LRESULT endSession = TRUE;
  std::thread ending([&] { endSession = SendMessageW(window_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF); });
  HWND box = WaitArchiverBox();
  if (box == nullptr) ending.join();  // answered without a question
  ASSERT_NE(box, nullptr) << "the session ended without a question";
  EXPECT_EQ(BoxText(box), question);
  Answer(box, IDCANCEL);
  ending.join();
  EXPECT_EQ(endSession, FALSE) << "the session was let end";

  // Another archive from the open dialog: Отмена keeps this one shown.
  Command(cmOpen);
  ASSERT_TRUE(ChooseInFileDialog(L"Открыть архив", Wide(second)))
      << "the open dialog did not appear, or has no name box";
  box = WaitArchiverBox();
  ASSERT_NE(box, nullptr) << "another archive was opened without a question";
  EXPECT_EQ(BoxText(box), question);
  Answer(box, IDCANCEL);
  Sleep(500);
  EXPECT_EQ(WindowText(window_), L"Архиватор Vellamix - Архив.vma");
  EXPECT_EQ(FileText(opened), changed);
  EXPECT_EQ(EntryData(archive_, entry), original);
  EXPECT_EQ(archiver_->FindTopLevel(L"#32770", kArchiverTitle), nullptr) << "asked again at once";

  // A program holds the file open (sharing it for anything, deletion too) when the window is
  // closed: Да puts the change into the archive; the file is not deleted under the program.
  TFileHandle program{CreateFileA(opened.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        0, nullptr)};
  ASSERT_TRUE(program);
  PostMessageW(window_, WM_CLOSE, 0, 0);
  box = WaitArchiverBox();
  ASSERT_NE(box, nullptr) << "the window closed without a question";
  EXPECT_EQ(BoxText(box), question);
  Answer(box, IDYES);
  EXPECT_TRUE(WaitFor([&] { return EntryData(archive_, entry) == changed; })) << "the change did not reach the archive";
  box = WaitArchiverBox();
  ASSERT_NE(box, nullptr) << "closed under a program holding the file";
  EXPECT_EQ(BoxText(box), L"Файл «data.bin» ещё открыт в другой программе: изменения, сохранённые в нём потом, не "
                          L"попадут в архив «Архив.vma». Закройте его в программе и повторите.");
  Answer(box, IDCANCEL);
  Sleep(500);
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_EQ(FileText(opened), changed);
  const win_test::RunResult printed = RunConsole("p \"" + archive_ + "\" \"" + entry.substr(1) + "\"");
  EXPECT_EQ(printed.exitCode, 0) << printed;
  EXPECT_NE(printed.output.find(changed), std::string::npos) << printed;
  // The program saves once more and lets the file go: asked again, Нет lets that change go.
  const std::string later = "Сохранено ещё раз.\r\n";
  DWORD written = 0;
  SetFilePointer(program.Get(), 0, nullptr, FILE_END);
  WriteFile(program.Get(), later.data(), static_cast<DWORD>(later.size()), &written, nullptr);
  program.Reset();
  PostMessageW(window_, WM_CLOSE, 0, 0);
  box = WaitArchiverBox();
  ASSERT_NE(box, nullptr) << "the second change was not asked about";
  EXPECT_EQ(BoxText(box), question);
  Answer(box, IDNO);
  DWORD exitCode = 1;
  ASSERT_TRUE(archiver_->WaitExit(exitCode)) << "Vellamix.exe did not end";
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(EntryData(archive_, entry), changed);
  EXPECT_EQ(WorkFolders(), std::vector<std::string>{}) << "temporary files left behind";
}

TEST_F(ArchiverEntries, ClosingTheArchiveOverAChangedOpenedFileLetsTheChangeGoWhenToldNo) {
  OpenSampleArchive();
  const std::string entry = "\\Документы\\data.bin";
  const std::string original = EntryData(archive_, entry);
  ASSERT_GE(SelectOnly(L"Документы\\data.bin"), 0);
  PressKey(EntryList(), VK_RETURN);
  ExpectBoxStarting(L"Не удалось открыть файл «data.bin»");
  std::string opened;
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& folder : WorkFolders())
      if (GetFileAttributesA((folder + "\\1" + entry).c_str()) != INVALID_FILE_ATTRIBUTES) opened = folder + "\\1" + entry;
    return !opened.empty();
  }));
  Sleep(1000);
  win_test::WriteFileText(opened, "Не нужно.\r\n");
  // Архив -> Закрыть.
  Command(cmClose);
  HWND box = WaitArchiverBox();
  ASSERT_NE(box, nullptr) << "closed without a question";
  EXPECT_EQ(BoxText(box), L"Файл «data.bin» изменён. Поместить изменения в архив «Архив.vma»?");
  Answer(box, IDNO);
  EXPECT_TRUE(WaitFor([&] { return WindowText(window_) == kArchiverTitle; })) << "the archive stayed shown";
  EXPECT_TRUE(WaitFor([&] { return GetFileAttributesA(opened.c_str()) == INVALID_FILE_ATTRIBUTES; }))
      << "the file let go stayed";
  EXPECT_EQ(EntryData(archive_, entry), original);
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverEntries, TheArchiveMenuOffersTheArchivesOpenedLastAndDropsOnesThatAreGone) {
  PackSample(archive_);
  const std::string second = kWork + "Второй.vma";
  PackSample(second);
  for (const std::string& archive : {archive_, second}) {
    StartArchiver(L"\"" + Wide(archive) + L"\"");
    WaitWindow();
    CloseWindowAndExpectExit();
  }
  // Newest first.
  StartArchiver(L"");
  WaitWindow();
  Command(cmRecentFirst);
  EXPECT_TRUE(WaitFor([&] { return WindowText(window_) == L"Архиватор Vellamix - Второй.vma"; }));
  Command(cmRecentFirst + 1);
  EXPECT_TRUE(WaitFor([&] { return WindowText(window_) == L"Архиватор Vellamix - Архив.vma"; }));
  CloseWindowAndExpectExit();
  // Архив.vma was opened last; Второй.vma is removed and left out.
  ASSERT_TRUE(DeleteFileA(second.c_str()));
  StartArchiver(L"");
  WaitWindow();
  Command(cmRecentFirst + 1);  // no such item any more: nothing happens
  Command(cmRecentFirst);
  EXPECT_TRUE(WaitFor([&] { return WindowText(window_) == L"Архиватор Vellamix - Архив.vma"; }));
  EXPECT_EQ(archiver_->FindTopLevel(L"#32770", kArchiverTitle), nullptr) << "a box about the removed archive";
  CloseWindowAndExpectExit();
}

}  // namespace
