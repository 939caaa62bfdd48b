// End-to-end tests of the archiver window: each test starts the real Vellamix.exe (in a Wine
// prefix of its own, made by run_scenario.sh) the way a user's shell does, drives it as a user
// would (menu commands, its forms, drops, answers to its message boxes), and checks what the user
// sees (the list, the status line, the boxes) and what is on the disk afterwards. Screenshots of
// the window, the progress window and the key form are saved for the README.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/compress.h"
#include "facts/product_facts.h"
#include "rtl/stream.h"
#include "rtl/string_list.h"
#include "tests/e2e/archiver_scenario.h"
#include "tests/e2e/remote_controls.h"
#include "tests/support/win/ansi_text.h"
#include "tests/support/win/read_back.h"
#include "win/unique_handle.h"
#include "wizard/main_form_ids.h"

using namespace archive;
using namespace win;
using namespace rtl;
using namespace window;
using namespace wizard;

namespace {

using win_test::FileText;
using win_test::Ansi;
using win_test::Wide;

// The names of an archive file's entries, as the archive component lists them.
std::set<std::string> EntryNames(const std::string& archive) {
  TFileStream source(archive, TFileMode::fmOpenRead);
  TStringList list;
  TCompress component;
  component.ListEntries(source, list);
  std::set<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.insert(list.Strings(i));
  TCompress::ClearEntryList(&list);
  return names;
}

// An entry's expanded data, read with the archive component.
std::string EntryData(const std::string& archive, const std::string& name) {
  TFileStream source(archive, TFileMode::fmOpenRead);
  TMemoryStream expanded;
  TCompress component;
  component.ExpandEntry(source, expanded, name);
  return std::string(reinterpret_cast<const char*>(expanded.Memory()), static_cast<size_t>(expanded.Size()));
}

// An entry's record as the archive component lists it (a blank one when there is no such entry).
TCompressedFileInfo EntryInfo(const std::string& archive, const std::string& name) {
  TFileStream source(archive, TFileMode::fmOpenRead);
  TStringList list;
  TCompress component;
  component.ListEntries(source, list);
  TCompressedFileInfo info;
  for (int i = 0; i < list.Count(); ++i)
    if (list.Strings(i) == name) info = *static_cast<const TCompressedFileInfo*>(list.Objects(i));
  TCompress::ClearEntryList(&list);
  return info;
}

// A key pressed in a window of the program, as the keyboard sends it there.
void PressKey(HWND window, WORD key) {
  PostMessageW(window, WM_KEYDOWN, key, 1);
  PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// The digits of a text (the list groups its numbers with the locale's separator).
std::wstring Digits(const std::wstring& text) {
  std::wstring digits;
  for (wchar_t c : text)
    if (c >= L'0' && c <= L'9') digits += c;
  return digits;
}

// The files below a folder, as paths relative to it.
std::set<std::string> FilesBelow(const std::string& folder) {
  std::set<std::string> files;
  WIN32_FIND_DATAA found;
  TFindHandle search(FindFirstFileA((folder + "\\*").c_str(), &found));
  if (!search) return files;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      files.insert(name);
      continue;
    }
    for (const std::string& below : FilesBelow(folder + "\\" + name)) files.insert(name + "\\" + below);
  } while (FindNextFileA(search.Get(), &found));
  return files;
}

class ArchiverWindow : public ArchiverScenario {
 protected:
  // The archive of the sample folder, made by the command line and opened in the window, which
  // shows its top folder; then the view of all files.
  void OpenSampleArchive(const std::string& options = "") {
    PackSample(archive_, options);
    StartArchiver(L"\"" + Wide(archive_) + L"\"");
    WaitWindow();
    ASSERT_TRUE(WaitFor([&] { return Column(ecName) == std::vector<std::wstring>{L"Документы"}; }))
        << "the list holds " << ListViewCount(EntryList()) << " rows";
    ShowAllFiles(static_cast<int>(SampleFiles().size()));
  }
  // Switches to the view of all files (as Ctrl+F does), which then lists count entries.
  void ShowAllFiles(int count) {
    Command(cmAllFiles);
    ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == count; }))
        << "the list holds " << ListViewCount(EntryList()) << " rows";
  }
  // The texts of one column of the list, in its order.
  std::vector<std::wstring> Column(int column) const {
    std::vector<std::wstring> texts;
    for (int row = 0; row < ListViewCount(EntryList()); ++row) texts.push_back(ListViewText(EntryList(), row, column));
    return texts;
  }
  // Selects exactly the listed entry of that name.
  void SelectOnly(const std::wstring& name) {
    const std::vector<std::wstring> names = Column(ecName);
    for (size_t row = 0; row < names.size(); ++row)
      SetListViewSelected(EntryList(), static_cast<int>(row), names[row] == name);
  }
  // Clicks the header of a column of the list.
  void ClickColumn(int column) {
    HWND header = FindWindowExW(EntryList(), nullptr, WC_HEADERW, nullptr);
    ASSERT_NE(header, nullptr);
    const RECT item = HeaderItemRect(header, column);
    PostMouseClick(header, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
  }
  // Extracts through the extract form into folder, every entry or the selected ones.
  void Extract(const std::wstring& folder, bool selectedOnly) {
    Command(cmExtract);
    HWND form = WaitProgramWindow(L"TExtractForm");
    ASSERT_NE(form, nullptr) << "the extract form did not appear";
    TypeText(FindControl(form, idExtractFolder), folder);
    PostClick(FindControl(form, selectedOnly ? idExtractSelected : idExtractAll));
    ASSERT_TRUE(WaitFor([&] {
      return SendMessageW(FindControl(form, selectedOnly ? idExtractSelected : idExtractAll), BM_GETCHECK, 0, 0) ==
             BST_CHECKED;
    }));
    PostClick(FindControl(form, idExtractOK));
  }
  // Answers the key form that the next command brings with the key.
  void AnswerKeyForm(const std::wstring& key, bool screenshot) {
    HWND form = WaitProgramWindow(L"TKeyForm");
    ASSERT_NE(form, nullptr) << "the key form did not appear";
    EXPECT_EQ(WindowText(FindControl(form, idKeyPrompt)),
              L"Архив «Закрытый.vma» содержит закрытые файлы.\r\nВведите ключ архива:");
    TypeText(FindControl(form, idKeyEdit), key);
    if (screenshot) Shot(L"archiver_key");
    PostClick(FindControl(form, idKeyOK));
  }

  // The list's header.
  HWND Header() const { return FindWindowExW(EntryList(), nullptr, WC_HEADERW, nullptr); }
  HWND Address() const { return FindControl(window_, idAddress); }

  const std::string archive_ = kWork + "Архив.vma";
};

// Files dropped from the shell: the drop's file list is built in the window's process, as the
// shell builds it there, and handed over with WM_DROPFILES.
void DropFiles(HWND window, const std::vector<std::wstring>& paths, std::unique_ptr<RemoteMemory>& memory) {
  std::wstring list;
  for (const std::wstring& path : paths) list += path + L'\0';
  list += L'\0';
  DROPFILES header{};
  header.pFiles = sizeof header;
  header.fWide = TRUE;
  memory = std::make_unique<RemoteMemory>(window, sizeof header + list.size() * sizeof(wchar_t));
  memory->Write(&header, sizeof header);
  memory->Write(list.data(), list.size() * sizeof(wchar_t), sizeof header);
  PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory->At()), 0);
}

TEST_F(ArchiverWindow, StartedBareShowsTheWindowUntilItIsClosed) {
  StartArchiver(L"");
  WaitWindow();
  EXPECT_EQ(WindowText(window_), kArchiverTitle);
  EXPECT_EQ(ListViewCount(EntryList()), 0);
  EXPECT_EQ(StatusBarText(StatusBar(), spEntries), L"Нет открытого архива");
  // Without an archive only creating and opening one are offered.
  for (int command : {cmCreate, cmOpen}) EXPECT_TRUE(SendMessageW(ToolBar(), TB_ISBUTTONENABLED, command, 0)) << command;
  for (int command : {cmAddFiles, cmAddFolder, cmExtract, cmTest, cmDelete})
    EXPECT_FALSE(SendMessageW(ToolBar(), TB_ISBUTTONENABLED, command, 0)) << command;
  // It stays until it is closed: it answers messages, and closing it ends the program.
  DWORD_PTR answer = 0;
  EXPECT_TRUE(SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
  EXPECT_TRUE(IsWindowVisible(window_));
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverWindow, OpenedWithAnArchiveListsItsEntriesAndSortsThem) {
  OpenSampleArchive();
  EXPECT_EQ(WindowText(window_), L"Архиватор Vellamix - Архив.vma");
  // Every entry with its sizes, method and lock; names as the archive holds them.
  std::set<std::wstring> names;
  for (const auto& row : ListViewRows(EntryList(), ecCount)) {
    names.insert(row[ecName]);
    const std::wstring relative = row[ecName].substr(row[ecName].find(L'\\') + 1);
    for (const SampleFile& file : SampleFiles()) {
      if (Wide(file.relative) != relative) continue;
      EXPECT_EQ(Digits(row[ecSize]), std::to_wstring(file.data.size())) << file.relative;
    }
    EXPECT_FALSE(Digits(row[ecPacked]).empty());
    EXPECT_EQ(row[ecRatio].back(), L'%');
    EXPECT_TRUE(row[ecMethod] == L"Лучший" || row[ecMethod] == L"Без сжатия") << row[ecMethod].c_str();
    EXPECT_EQ(row[ecLocked], L"");
  }
  EXPECT_EQ(names, (std::set<std::wstring>{L"Документы\\отчёт.txt", L"Документы\\data.bin",
                                            L"Документы\\Фото\\снимок.bmp"}));
  EXPECT_EQ(StatusBarText(StatusBar(), spEntries), L"Всего: 3 файла");
  Shot(L"archiver_window");

  // A click on a column sorts by it, a second click the other way round.
  ClickColumn(ecName);
  // Latin letters before Cyrillic ones, letter case aside, as the Russian locale orders them.
  const std::vector<std::wstring> ascending{L"Документы\\data.bin", L"Документы\\отчёт.txt",
                                            L"Документы\\Фото\\снимок.bmp"};
  EXPECT_TRUE(WaitFor([&] { return Column(ecName) == ascending; }));
  ClickColumn(ecName);
  EXPECT_TRUE(WaitFor([&] { return Column(ecName) == std::vector<std::wstring>(ascending.rbegin(), ascending.rend()); }));
  ClickColumn(ecSize);
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<std::wstring> sizes = Column(ecSize);
    for (size_t row = 1; row < sizes.size(); ++row)
      if (std::stoll(Digits(sizes[row - 1])) > std::stoll(Digits(sizes[row]))) return false;
    return true;
  })) << "not sorted by size";

  // The selection is counted in the status line.
  SelectOnly(L"Документы\\data.bin");
  EXPECT_TRUE(WaitFor([&] { return StatusBarText(StatusBar(), spSelection).find(L"Выделено: 1 файл,") == 0; }));
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverWindow, ExtractsAllOrTheSelectedEntriesAndTestsThem) {
  OpenSampleArchive();
  Extract(L"C:\\work\\Всё", false);
  ExpectBoxStarting(L"Распаковано 3 файла в папку «C:\\work\\Всё».");
  for (const SampleFile& file : SampleFiles())
    EXPECT_EQ(FileText(kWork + "Всё\\Документы\\" + file.relative), file.data) << file.relative;

  SelectOnly(L"Документы\\отчёт.txt");
  Extract(L"C:\\work\\Один", true);
  ExpectBoxStarting(L"Распаковано 1 файл в папку «C:\\work\\Один».");
  EXPECT_EQ(FilesBelow(kWork + "Один"), std::set<std::string>{"Документы\\отчёт.txt"});

  SelectOnly(L"");
  Command(cmTest);
  ExpectBoxStarting(L"Проверено 3 файла: ошибок нет.");
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverWindow, PackFolderCommandPacksCyrillicNamesAndSaysWhatItPacked) {
  const std::string folder = kWork + "Документы";
  WriteSampleFolder(folder);
  StartArchiver(L"/fi \"" + Wide(folder) + L"\"");
  ExpectBoxStarting(L"Папка «C:\\work\\Документы» упакована в архив «C:\\work\\Документы.vma»: 3 файла.");
  DWORD exitCode = 1;
  ASSERT_TRUE(archiver_->WaitExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
  const std::string packed = kWork + "Документы.vma";
  EXPECT_EQ(EntryNames(packed), (std::set<std::string>{"\\отчёт.txt", "\\data.bin", "\\Фото\\снимок.bmp"}));
  for (const SampleFile& file : SampleFiles()) EXPECT_EQ(EntryData(packed, "\\" + file.relative), file.data);
}

TEST_F(ArchiverWindow, PackFolderCommandOnAFolderNamedOutside1251MakesItsArchiveUnderTheWholeName) {
  const std::string made = kWork + "Образец";
  WriteSampleFolder(made);
  const std::wstring folder = L"C:\\work\\\u8CC7\u6599";
  ASSERT_TRUE(MoveFileW(Wide(made).c_str(), folder.c_str()));
  StartArchiver(L"/fi \"" + folder + L"\"");
  // The box names both whole.
  ExpectBoxStarting(L"Папка «C:\\work\\\u8CC7\u6599» упакована в архив «C:\\work\\\u8CC7\u6599.vma»: 3 файла.");
  DWORD exitCode = 1;
  ASSERT_TRUE(archiver_->WaitExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
  const std::wstring archive = folder + L".vma";
  const std::string packed = kWork + "packed_cjk.vma";
  ASSERT_TRUE(MoveFileW(archive.c_str(), Wide(packed).c_str())) << "no archive under the whole name";
  EXPECT_EQ(EntryNames(packed), (std::set<std::string>{"\\отчёт.txt", "\\data.bin", "\\Фото\\снимок.bmp"}));
}

TEST_F(ArchiverWindow, LockedArchiveAsksForItsKeyAndRefusesAWrongOne) {
  const std::string locked = kWork + "Закрытый.vma";
  PackSample(locked, "-k 271828");
  StartArchiver(L"\"" + Wide(locked) + L"\"");
  WaitWindow();
  ShowAllFiles(3);
  for (const std::wstring& lock : Column(ecLocked)) EXPECT_EQ(lock, L"Да");

  Command(cmTest);
  AnswerKeyForm(L"314159", true);
  ExpectBoxStarting(L"Неверный ключ");
  // The wrong key is forgotten and asked for again.
  AnswerKeyForm(L"271828", false);
  ExpectBoxStarting(L"Проверено 3 файла: ошибок нет.");
  // The right key is kept for the archive.
  Extract(L"C:\\work\\Открыто", false);
  ExpectBoxStarting(L"Распаковано 3 файла");
  for (const SampleFile& file : SampleFiles())
    EXPECT_EQ(FileText(kWork + "Открыто\\Документы\\" + file.relative), file.data) << file.relative;
  CloseWindowAndExpectExit();
}

// A file handed to the window that it cannot open, or an archive whose test fails: the box's first
// sentence names the kind of failure. (A damaged or cut-short archive opens with its whole entries:
// archiver_formats_e2e_test.cpp.)
struct FailureCase {
  const char* file;                                // the file, in the work folder
  std::function<void(std::string& archive)> spoil;  // what is done to a sound archive
  bool found_by_test;                              // the archive opens; testing it fails
  const wchar_t* headline;                         // the box's first sentence
};

TEST_F(ArchiverWindow, FailuresShowTheirOwnMessageBoxes) {
  const FailureCase cases[] = {
      {"заметки.txt", [](std::string& bytes) { bytes = "Просто текст, а не архив.\r\n"; }, false,
       L"Файл «C:\\work\\заметки.txt» не является архивом Vellamix, ZIP или LZH."},
      {"данные.vma",
       [](std::string& bytes) {
         // Bytes 100 to 199 of the first entry's stored data, inverted.
         int16_t nameLength = 0;
         bytes.copy(reinterpret_cast<char*>(&nameLength), sizeof nameLength, kArchiveHeaderSize);
         const size_t data = kArchiveHeaderSize + kEntryRecordSize + static_cast<size_t>(nameLength);
         for (size_t at = data + 100; at < data + 200; ++at) bytes[at] = static_cast<char>(~bytes[at]);
       },
       true, L"Архив «C:\\work\\данные.vma» повреждён: ошибки в 1 файле из 3."},
  };
  PackSample(archive_);
  const std::string sound = FileText(archive_);
  for (const FailureCase& failure : cases) {
    SCOPED_TRACE(failure.file);
    std::string bytes = sound;
    failure.spoil(bytes);
    const std::string path = kWork + failure.file;
    WriteBytes(path, bytes);
    StartArchiver(L"\"" + Wide(path) + L"\"");
    WaitWindow();
    if (failure.found_by_test) {
      ShowAllFiles(3);
      Command(cmTest);
    }
    ExpectBoxStarting(failure.headline);
    if (!failure.found_by_test) {
      EXPECT_EQ(WindowText(window_), kArchiverTitle);
      EXPECT_EQ(StatusBarText(StatusBar(), spEntries), L"Нет открытого архива");
    }
    CloseWindowAndExpectExit();
  }
}

TEST_F(ArchiverWindow, CancellingALargePackLeavesTheOldArchiveIntact) {
  OpenSampleArchive();
  const std::string before = FileText(archive_);
  const std::string large = kWork + "большой.bin";
  WriteBytes(large, IncompressibleData(48 << 20, 5));

  Command(cmAddFiles);
  ASSERT_TRUE(ChooseInFileDialog(L"Добавить файлы в архив", Wide(large)))
      << "the file dialog did not appear, or has no name box";

  HWND progress = WaitProgramWindow(L"TProgressForm");
  ASSERT_NE(progress, nullptr) << "no progress window";
  EXPECT_EQ(WindowText(FindControl(progress, idProgressAction)), L"Упаковка файлов в архив «Архив.vma»");
  ASSERT_TRUE(WaitFor([&] { return WindowText(FindControl(progress, idProgressPercent)) != L"0%"; }))
      << "the percentage never moved";
  EXPECT_EQ(WindowText(FindControl(progress, idProgressEntry)), L"\\большой.bin");
  Shot(L"archiver_progress");
  // The window behind goes on answering while the work runs.
  DWORD_PTR answer = 0;
  EXPECT_TRUE(SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
  PostClick(FindControl(progress, idProgressCancel));
  ExpectBoxStarting(L"Операция прервана. Архив не изменён.");

  EXPECT_TRUE(FileText(archive_) == before) << "the archive changed";
  EXPECT_EQ(FilesBelow(kWork.substr(0, kWork.size() - 1)).count("Архив.vma"), 1u);
  for (const std::string& file : FilesBelow(kWork.substr(0, kWork.size() - 1)))
    EXPECT_TRUE(file == "Архив.vma" || file == "большой.bin" || file.find("Документы\\") == 0) << "left behind: " << file;
  EXPECT_EQ(ListViewCount(EntryList()), 3);
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverWindow, AddsDroppedFilesAndDeletesTheSelectedEntries) {
  OpenSampleArchive();
  WriteBytes(kWork + "новый.txt", "Новый файл.\r\n");
  CreateDirectoryA((kWork + "Папка").c_str(), nullptr);
  WriteBytes(kWork + "Папка\\внутри.txt", "Файл в папке.\r\n");
  std::unique_ptr<RemoteMemory> drop;
  DropFiles(window_, {L"C:\\work\\новый.txt", L"C:\\work\\Папка"}, drop);
  ExpectBoxStarting(L"В архив «Архив.vma» упаковано: 2 файла.");
  ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == 5; }));
  EXPECT_EQ(EntryNames(archive_).count("\\Папка\\внутри.txt"), 1u);
  EXPECT_EQ(EntryData(archive_, "\\новый.txt"), "Новый файл.\r\n");

  SelectOnly(L"Документы\\data.bin");
  Command(cmDelete);
  HWND question = WaitArchiverBox();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(BoxText(question), L"Удалить из архива выделенные файлы (1 файл)?");
  Answer(question, IDYES);
  ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == 4; }));
  const std::set<std::string> left = EntryNames(archive_);
  EXPECT_EQ(left.count("\\Документы\\data.bin"), 0u);
  EXPECT_EQ(left.size(), 4u);
  EXPECT_EQ(EntryData(archive_, "\\Документы\\отчёт.txt"), SampleFiles()[0].data);

  // A dropped archive is opened instead.
  PackSample(kWork + "Другой.vma");
  DropFiles(window_, {L"C:\\work\\Другой.vma"}, drop);
  EXPECT_TRUE(WaitFor([&] { return WindowText(window_) == L"Архиватор Vellamix - Другой.vma"; }));
  EXPECT_EQ(ListViewCount(EntryList()), 3);
  CloseWindowAndExpectExit();
}

// Drive S: is a disk of 1 MB (small_drive.sh): too small for the archive's 2 MB entry, or for an
// archive that takes it in.
TEST_F(ArchiverWindow, AFullDiskIsSaidAndLeavesNoPartialFileOrArchive) {
  const std::string big = kWork + "большой.bin";
  WriteBytes(big, IncompressibleData(2 << 20, 9));
  PackSample(archive_);
  const win_test::RunResult added = RunConsole("a \"" + archive_ + "\" \"" + big + "\"");
  ASSERT_EQ(added.exitCode, 0) << added;

  // Extracting: the entries before the big one are written whole, the big one not at all.
  StartArchiver(L"\"" + Wide(archive_) + L"\"");
  WaitWindow();
  ShowAllFiles(4);
  Extract(L"S:\\Распаковано", false);
  ExpectBoxStarting(L"Недостаточно места на диске.");
  std::set<std::string> whole;
  for (const SampleFile& file : SampleFiles()) {
    whole.insert("Документы\\" + file.relative);
    EXPECT_EQ(FileText("S:\\Распаковано\\Документы\\" + file.relative), file.data) << file.relative;
  }
  EXPECT_EQ(FilesBelow("S:\\Распаковано"), whole);
  CloseWindowAndExpectExit();

  // Adding the big file to an archive on the small disk: the archive stays as it was, alone.
  const std::string small = "S:\\Архив.vma";
  PackSample(small);
  const std::string before = FileText(small);
  StartArchiver(L"\"" + Wide(small) + L"\"");
  WaitWindow();
  ShowAllFiles(3);
  std::unique_ptr<RemoteMemory> drop;
  DropFiles(window_, {Wide(big)}, drop);
  ExpectBoxStarting(L"Недостаточно места на диске.");
  EXPECT_TRUE(FileText(small) == before) << "the archive changed";
  std::set<std::string> left = FilesBelow("S:");
  for (const std::string& name : whole) left.erase("Распаковано\\" + name);
  EXPECT_EQ(left, std::set<std::string>{"Архив.vma"});
  CloseWindowAndExpectExit();
}

// A command line of the verbs, with what the program must say and end with.
struct ConsoleCase {
  const char* arguments;
  int exitCode;
  const char* says;  // a part of its output
};

TEST_F(ArchiverWindow, ConsoleCommandLinesStillWork) {
  PackSample(archive_);
  WriteBytes(kWork + "заметки.txt", "не архив");
  const ConsoleCase cases[] = {
      {"l C:\\work\\Архив.vma", 0, "отчёт.txt"},
      {"t C:\\work\\Архив.vma", 0, "3 entries OK"},
      {"x C:\\work\\Архив.vma -o C:\\work\\x", 0, "Extracted 3 files"},
      {"t C:\\work\\заметки.txt", 1, "заметки.txt"},
      {"--help", 0, "vellamix l ARCHIVE"},
      {"q C:\\work\\Архив.vma", 2, "Unknown command"},
  };
  for (const ConsoleCase& command : cases) {
    const win_test::RunResult result = RunConsole(command.arguments);
    EXPECT_EQ(result.exitCode, command.exitCode) << command.arguments << ": " << result;
    // Written to a file, the output is UTF-8.
    EXPECT_NE(result.output.find(win_test::Utf8(command.says)), std::string::npos) << command.arguments << ": " << result;
  }
  EXPECT_EQ(FileText(kWork + "x\\Документы\\отчёт.txt"), SampleFiles()[0].data);

  // Started from a console without streams of its own, as cmd starts it, the program writes to
  // that console (the driver's own, made afresh and read back), Cyrillic names as they are.
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  TFileHandle console(CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(console);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + archiverPath_ + L"\" l \"" + Wide(archive_) + L"\"";
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  TKernelHandle thread(process.hThread);
  TKernelHandle listing(process.hProcess);
  ASSERT_EQ(WaitForSingleObject(listing.Get(), 20000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(listing.Get(), &exitCode);
  EXPECT_EQ(exitCode, 0u);
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(console.Get(), &screen));
  std::wstring shown(static_cast<size_t>(screen.dwSize.X) * screen.dwSize.Y, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(console.Get(), shown.data(), static_cast<DWORD>(shown.size()), {0, 0}, &read);
  EXPECT_NE(shown.find(L"Документы\\отчёт.txt"), std::wstring::npos) << Ansi(shown.substr(0, 400));
  EXPECT_NE(shown.find(L"Документы\\Фото\\снимок.bmp"), std::wstring::npos);
}

TEST_F(ArchiverWindow, InstalledArchiverOpensFromItsShortcutAndFromAnArchive) {
  // The setup with its defaults installs the archiver, its help, the file types and the link.
  Start();
  ASSERT_TRUE(WaitPage(1));
  for (int page = 2; page <= 5; ++page) {
    PostClick(Control(idBtnNextOK));
    ASSERT_TRUE(WaitPage(page)) << "page " << CurrentPage();
  }
  PostClick(Control(idBtnNextOK));
  HWND done = WaitBox();
  ASSERT_NE(done, nullptr) << "the installation did not complete";
  Answer(done, IDOK);
  ExpectExitsNormally();

  // An archive opened as Explorer opens it: the registered command with the archive for %1.
  PackSample(archive_);
  const std::string type = win_test::ReadRaw(HKEY_CLASSES_ROOT, ".vma", "").text;
  std::string command = win_test::ReadRaw(HKEY_CLASSES_ROOT, type + "\\shell\\open\\command", "").text;
  ASSERT_NE(command.find("%1"), std::string::npos) << command;
  command.replace(command.find("%1"), 2, archive_);
  const std::string program = command.substr(1, command.find('"', 1) - 1);
  archiver_ = std::make_unique<SetupProcess>(Wide(program), Wide(command.substr(command.find('"', 1) + 2)));
  WaitWindow();
  ShowAllFiles(3);
  EXPECT_EQ(WindowText(window_), L"Архиватор Vellamix - Архив.vma");
  CloseWindowAndExpectExit();

  // The Start menu's link starts the window with no archive; its help shows the installed text.
  char programs[MAX_PATH] = {};
  SHGetSpecialFolderPathA(nullptr, programs, CSIDL_PROGRAMS, FALSE);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::optional<win_test::LinkInfo> link = win_test::ReadLink(std::string(programs) + "\\Архиватор Vellamix.lnk");
  CoUninitialize();
  ASSERT_TRUE(link.has_value()) << "no link in " << programs;
  archiver_ = std::make_unique<SetupProcess>(Wide(link->target), Wide(link->arguments));
  WaitWindow();
  EXPECT_EQ(WindowText(window_), kArchiverTitle);
  Command(cmHelpContents);
  HWND help = WaitProgramWindow(L"THelpForm");
  ASSERT_NE(help, nullptr) << "no help view";
  // The contents beside the first topic's text, the files' markup left out.
  EXPECT_TRUE(WaitFor([&] { return ListViewCount(FindControl(help, idHelpTopics)) > 10; }));
  EXPECT_EQ(ListViewText(FindControl(help, idHelpTopics), 0, 0), L"Архиватор Vellamix");
  EXPECT_EQ(ListViewText(FindControl(help, idHelpTopics), 1, 0), L"    О программе");
  const std::wstring about = WindowText(FindControl(help, idHelpText));
  EXPECT_EQ(about.find(L"О программе"), 0u) << Ansi(about);
  EXPECT_EQ(about.find(L"[about]"), std::wstring::npos);
  EXPECT_EQ(about.find(L"---"), std::wstring::npos);
  // Another topic chosen in the contents shows its text.
  std::vector<int> keys;
  for (int row = 0; row < ListViewCount(FindControl(help, idHelpTopics)); ++row)
    if (ListViewText(FindControl(help, idHelpTopics), row, 0) == L"    Защита ключом") keys.push_back(row);
  ASSERT_EQ(keys.size(), 1u);
  SetListViewSelected(FindControl(help, idHelpTopics), 0, false);
  SetListViewSelected(FindControl(help, idHelpTopics), keys.front(), true);
  EXPECT_TRUE(WaitFor([&] { return WindowText(FindControl(help, idHelpText)).find(L"Защита ключом") == 0; }))
      << Ansi(WindowText(FindControl(help, idHelpText)));
  Shot(L"archiver_help");
  PostMessageW(help, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(help); })) << "the help view stayed open";
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverWindow, FoldersOfTheArchiveAreEnteredLeftAndSortedWithinThemselves) {
  PackSample(archive_);
  StartArchiver(L"\"" + Wide(archive_) + L"\"");
  WaitWindow();
  // The top: one folder, with the total size of what it holds and the folder picture.
  ASSERT_TRUE(WaitFor([&] { return Column(ecName) == std::vector<std::wstring>{L"Документы"}; }));
  EXPECT_EQ(WindowText(Address()), L"\\");
  size_t total = 0;
  for (const SampleFile& file : SampleFiles()) total += file.data.size();
  EXPECT_EQ(Digits(ListViewText(EntryList(), 0, ecSize)), std::to_wstring(total));
  const int folderPicture = ListViewImage(EntryList(), 0);
  EXPECT_GE(folderPicture, 0);
  EXPECT_EQ(StatusBarText(StatusBar(), spEntries), L"Всего: 3 файла");

  // Enter opens the focused folder: "..", its subfolder, then its files in archive order (the
  // command line packed them in name order).
  SelectOnly(L"Документы");
  PressKey(EntryList(), VK_RETURN);
  const std::vector<std::wstring> inside{L"..", L"Фото", L"data.bin", L"отчёт.txt"};
  ASSERT_TRUE(WaitFor([&] { return Column(ecName) == inside; })) << "the folder was not entered";
  EXPECT_EQ(WindowText(Address()), L"\\Документы");
  EXPECT_EQ(ListViewImage(EntryList(), 1), folderPicture);
  EXPECT_NE(ListViewImage(EntryList(), 3), folderPicture);  // a text file's picture, not a folder's
  EXPECT_EQ(Digits(ListViewText(EntryList(), 1, ecSize)), std::to_wstring(SampleFiles()[2].data.size()));
  Shot(L"archiver_folders");

  // Sorting sorts within the folder, folders first either way, with the arrow in the header.
  ClickColumn(ecSize);
  EXPECT_TRUE(WaitFor([&] { return Column(ecName) == std::vector<std::wstring>{L"..", L"Фото", L"отчёт.txt", L"data.bin"}; }));
  EXPECT_TRUE(WaitFor([&] { return (HeaderItemFormat(Header(), ecSize) & HDF_SORTUP) != 0; }));
  ClickColumn(ecName);
  EXPECT_TRUE(WaitFor([&] { return Column(ecName) == std::vector<std::wstring>{L"..", L"Фото", L"data.bin", L"отчёт.txt"}; }));
  EXPECT_TRUE(WaitFor([&] { return (HeaderItemFormat(Header(), ecName) & HDF_SORTUP) != 0; }));
  ClickColumn(ecName);
  EXPECT_TRUE(WaitFor([&] { return Column(ecName) == std::vector<std::wstring>{L"..", L"Фото", L"отчёт.txt", L"data.bin"}; }));
  EXPECT_TRUE(WaitFor([&] { return (HeaderItemFormat(Header(), ecName) & HDF_SORTDOWN) != 0; }));
  EXPECT_EQ(HeaderItemFormat(Header(), ecSize) & (HDF_SORTUP | HDF_SORTDOWN), 0);  // the arrow moved

  // A selected folder stands for everything below it.
  SelectOnly(L"Фото");
  EXPECT_TRUE(WaitFor([&] { return StatusBarText(StatusBar(), spSelection).find(L"Выделено: 1 файл,") == 0; }));
  Extract(L"C:\\work\\Фото", true);
  ExpectBoxStarting(L"Распаковано 1 файл в папку «C:\\work\\Фото».");
  EXPECT_EQ(FilesBelow(kWork + "Фото"), std::set<std::string>{"Документы\\Фото\\снимок.bmp"});

  // Backspace goes up, to the folder left focused; so does "..".
  PressKey(EntryList(), VK_BACK);
  ASSERT_TRUE(WaitFor([&] { return Column(ecName) == std::vector<std::wstring>{L"Документы"}; })) << "not up";
  EXPECT_EQ(WindowText(Address()), L"\\");
  SelectOnly(L"Документы");
  PressKey(EntryList(), VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == 4; }));
  SelectOnly(L"..");
  PressKey(EntryList(), VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return Column(ecName) == std::vector<std::wstring>{L"Документы"}; })) << "not up by ..";

  // Ctrl+F: every entry with its path, and back.
  ShowAllFiles(3);
  EXPECT_EQ(WindowText(Address()), L"Все файлы");
  EXPECT_EQ(Column(ecName).front().find(L"Документы\\"), 0u);
  Command(cmAllFiles);
  ASSERT_TRUE(WaitFor([&] { return Column(ecName) == std::vector<std::wstring>{L"Документы"}; }));

  // Maximized, the columns fill the list's width.
  ShowWindow(window_, SW_MAXIMIZE);
  EXPECT_TRUE(WaitFor([&] {
    RECT client{};
    GetClientRect(EntryList(), &client);
    int widths = 0;
    for (int column = 0; column < ecCount; ++column)
      widths += static_cast<int>(SendMessageW(EntryList(), LVM_GETCOLUMNWIDTH, column, 0));
    return client.right > 720 && widths == client.right;
  })) << "the columns do not fill the width";

  // Another archive opens at its top, whatever folder the last one showed.
  SelectOnly(L"Документы");
  PressKey(EntryList(), VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == 4; }));
  PackSample(kWork + "Другой.vma");
  std::unique_ptr<RemoteMemory> drop;
  DropFiles(window_, {L"C:\\work\\Другой.vma"}, drop);
  EXPECT_TRUE(WaitFor([&] { return WindowText(window_) == L"Архиватор Vellamix - Другой.vma"; }));
  EXPECT_TRUE(WaitFor([&] { return Column(ecName) == std::vector<std::wstring>{L"Документы"}; }));
  EXPECT_EQ(WindowText(Address()), L"\\");
  EXPECT_EQ(SendMessageW(EntryList(), LVM_GETTOPINDEX, 0, 0), 0);
  CloseWindowAndExpectExit();
}

// One extraction over files that are there: the button pressed on each question (archive order),
// and the box that ends it.
struct ReplaceRun {
  std::vector<int> answers;  // replace form buttons, one per question asked
  const wchar_t* notice;     // the start of the box that follows
};

TEST_F(ArchiverWindow, ExtractionAsksBeforeReplacingAFileAndDoesWhatTheAnswerSays) {
  OpenSampleArchive();
  const std::string folder = kWork + "Всё\\Документы\\";
  Extract(L"C:\\work\\Всё", false);
  ExpectBoxStarting(L"Распаковано 3 файла в папку «C:\\work\\Всё».");
  // Changed since: the report edited, the data made read-only, the photo replaced.
  WriteBytes(folder + "отчёт.txt", "changed");
  SetFileAttributesA((folder + "data.bin").c_str(), FILE_ATTRIBUTE_READONLY);
  WriteBytes(folder + "Фото\\снимок.bmp", "old");

  // No for the report, Rename for the data, Yes for the photo; the questions name each file.
  Extract(L"C:\\work\\Всё", false);
  std::set<std::wstring> asked;
  for (int question = 0; question < 3; ++question) {
    HWND form = WaitProgramWindow(L"TReplaceForm");
    ASSERT_NE(form, nullptr) << "no question before replacing";
    for (int button : {idReplaceYes, idReplaceYesToAll, idReplaceNo, idReplaceNoToAll, idReplaceRename, idReplaceCancel})
      EXPECT_TRUE(IsWindowVisible(FindControl(form, button))) << button;
    const std::wstring prompt = WindowText(FindControl(form, idReplacePrompt));
    const std::wstring existing = WindowText(FindControl(form, idReplaceExisting));
    const std::wstring entry = WindowText(FindControl(form, idReplaceNew));
    int answer = idReplaceYes;
    if (prompt.find(L"отчёт.txt") != std::wstring::npos) {
      asked.insert(L"отчёт.txt");
      EXPECT_EQ(prompt, L"Файл «C:\\work\\Всё\\Документы\\отчёт.txt» уже существует.");
      EXPECT_EQ(existing.find(L"Существующий файл: 7 байт, "), 0u) << Ansi(existing);
      EXPECT_EQ(Digits(entry.substr(0, entry.find(L" байт"))), std::to_wstring(SampleFiles()[0].data.size()));
      answer = idReplaceNo;
    } else if (prompt.find(L"data.bin") != std::wstring::npos) {
      asked.insert(L"data.bin");
      EXPECT_EQ(prompt, L"Файл только для чтения «C:\\work\\Всё\\Документы\\data.bin» уже существует.");
      Shot(L"archiver_replace");
      answer = idReplaceRename;
    } else {
      asked.insert(L"снимок.bmp");
      EXPECT_NE(prompt.find(L"снимок.bmp"), std::wstring::npos) << Ansi(prompt);
    }
    PostClick(FindControl(form, answer));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(form); }));
  }
  EXPECT_EQ(asked, (std::set<std::wstring>{L"отчёт.txt", L"data.bin", L"снимок.bmp"}));
  ExpectBoxStarting(L"Распаковано 2 файла в папку «C:\\work\\Всё». Оставлено без замены: 1 файл.");
  EXPECT_EQ(FileText(folder + "отчёт.txt"), "changed");
  EXPECT_EQ(FileText(folder + "data (2).bin"), SampleFiles()[1].data);
  EXPECT_EQ(FileText(folder + "data.bin"), SampleFiles()[1].data);
  EXPECT_EQ(FileText(folder + "Фото\\снимок.bmp"), SampleFiles()[2].data);

  WriteBytes(folder + "отчёт.txt", "changed");
  const ReplaceRun runs[] = {
      {{idReplaceNoToAll}, L"Распаковано 0 файлов в папку «C:\\work\\Всё». Оставлено без замены: 3 файла."},
      {{idReplaceCancel}, L"Операция прервана. Распаковано 0 файлов в папку «C:\\work\\Всё», остальные не распакованы."},
      {{idReplaceYesToAll}, L"Распаковано 3 файла в папку «C:\\work\\Всё»."},
  };
  for (const ReplaceRun& run : runs) {
    SCOPED_TRACE(run.notice);
    Extract(L"C:\\work\\Всё", false);
    for (int button : run.answers) {
      HWND form = WaitProgramWindow(L"TReplaceForm");
      ASSERT_NE(form, nullptr);
      PostClick(FindControl(form, button));
      ASSERT_TRUE(WaitFor([&] { return !IsWindow(form); }));
    }
    ExpectBoxStarting(run.notice);
  }
  // Only Yes for all replaced the edited report, and no file was left half written.
  EXPECT_EQ(FileText(folder + "отчёт.txt"), SampleFiles()[0].data);
  EXPECT_EQ(FilesBelow(kWork + "Всё"), (std::set<std::string>{"Документы\\отчёт.txt", "Документы\\data.bin",
                                                               "Документы\\data (2).bin", "Документы\\Фото\\снимок.bmp"}));
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverWindow, CancelStopsAnExtractionOfTenThousandEntriesAndSaysWhatWasDone) {
  constexpr int kEntries = 10000;
  const std::string source = kWork + "много";
  CreateDirectoryA(source.c_str(), nullptr);
  for (int file = 0; file < kEntries; ++file) WriteBytes(source + "\\файл" + std::to_string(file) + ".txt", "строка " + std::to_string(file));
  const std::string many = kWork + "Много.vma";
  const win_test::RunResult packed = RunConsole("a \"" + many + "\" \"" + source + "\"");
  ASSERT_EQ(packed.exitCode, 0) << packed;
  StartArchiver(L"\"" + Wide(many) + L"\"");
  WaitWindow();
  ASSERT_TRUE(WaitFor([&] { return Column(ecName) == std::vector<std::wstring>{L"много"}; }));

  Extract(L"C:\\work\\Распаковано", false);
  HWND progress = WaitProgramWindow(L"TProgressForm");
  ASSERT_NE(progress, nullptr) << "no progress window";
  ASSERT_TRUE(WaitFor([&] { return !WindowText(FindControl(progress, idProgressEntry)).empty(); }));
  // Esc, as the user presses it in the progress window.
  const ULONGLONG pressed = GetTickCount64();
  PressKey(FindControl(progress, idProgressCancel), VK_ESCAPE);
  HWND box = WaitArchiverBox();
  ASSERT_NE(box, nullptr) << "the extraction did not stop";
  // How long the stop took is shown, not judged: timings belong to the benchmark.
  std::printf("Stopped %llu ms after Esc\n", static_cast<unsigned long long>(GetTickCount64() - pressed));
  const std::wstring text = BoxText(box);
  EXPECT_EQ(text.find(L"Операция прервана. Распаковано "), 0u) << Ansi(text);
  EXPECT_NE(text.find(L"остальные не распакованы."), std::wstring::npos) << Ansi(text);
  const std::wstring said = Digits(text);
  const size_t written = FilesBelow(kWork + "Распаковано").size();
  EXPECT_LT(written, static_cast<size_t>(kEntries));
  EXPECT_EQ(said, std::to_wstring(written)) << "the box says a count other than the files written";
  Answer(box, IDOK);
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverWindow, AddingToALockedArchiveAsksWhetherToLockTheNewFilesAndAsksAgainAfterAWrongKey) {
  const std::string locked = kWork + "Закрытый.vma";
  PackSample(locked, "-k 271828");
  WriteBytes(kWork + "новый.txt", "Новый файл.\r\n");
  StartArchiver(L"\"" + Wide(locked) + L"\"");
  WaitWindow();
  ShowAllFiles(3);
  std::unique_ptr<RemoteMemory> drop;
  DropFiles(window_, {L"C:\\work\\новый.txt"}, drop);
  HWND question = WaitArchiverBox();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(BoxText(question), L"В архиве «Закрытый.vma» есть закрытые файлы. Закрыть добавляемые файлы ключом архива?");
  Answer(question, IDYES);
  HWND form = WaitProgramWindow(L"TKeyForm");
  ASSERT_NE(form, nullptr);
  // The key is hidden as it is typed.
  EXPECT_NE(GetWindowLongW(FindControl(form, idKeyEdit), GWL_STYLE) & ES_PASSWORD, 0);
  TypeText(FindControl(form, idKeyEdit), L"314159");
  PostClick(FindControl(form, idKeyOK));
  ExpectBoxStarting(L"Неверный ключ");
  AnswerKeyForm(L"271828", false);
  ExpectBoxStarting(L"В архив «Закрытый.vma» упаковано: 1 файл.");
  ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == 4; }));
  EXPECT_TRUE(EntryInfo(locked, "\\новый.txt").Locked);
  for (const std::wstring& lock : Column(ecLocked)) EXPECT_EQ(lock, L"Да");
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverWindow, PackingSpeedIsChosenInTheMenuRememberedAndPacksAtItsLevel) {
  // A text that the levels pack to different sizes.
  std::string text;
  for (int line = 0; line < 4000; ++line)
    text += "Строка " + std::to_string(line * 7919 % 1009) + ": " + std::to_string(line * line % 997) + " отчёт\r\n";
  WriteBytes(kWork + "текст.txt", text);
  std::map<int, int32_t> stored;  // level -> the entry's stored size, packed by the command line
  for (int level : {1, 6, 9}) {
    const std::string reference = kWork + "уровень" + std::to_string(level) + ".vma";
    const win_test::RunResult packed = RunConsole("a \"" + reference + "\" \"" + kWork + "текст.txt\" -" + std::to_string(level));
    ASSERT_EQ(packed.exitCode, 0) << packed;
    stored[level] = EntryInfo(reference, "\\текст.txt").CompressedSize;
  }
  ASSERT_GT(stored[1], stored[9]) << "the sample does not tell the levels apart";

  // Chosen in the menu, remembered in the product's key. (Wine gives no other process the
  // window's menu, so what the window packs at shows the choice.)
  StartArchiver(L"");
  WaitWindow();
  Command(cmSpeedBest);
  EXPECT_TRUE(WaitFor([&] {
    return win_test::ReadRaw(HKEY_CURRENT_USER, std::string(kProductKeyPath).substr(1), "Pack Level").text == "9";
  }));
  CloseWindowAndExpectExit();

  // The next start packs at the speed remembered (no command), then at each one chosen.
  const std::pair<int, int> choices[] = {{0, 9}, {cmSpeedFast, 1}, {cmSpeedNormal, 6}};
  for (const auto& [command, level] : choices) {
    SCOPED_TRACE(level);
    PackSample(archive_);
    StartArchiver(L"\"" + Wide(archive_) + L"\"");
    WaitWindow();
    if (command != 0) Command(command);
    std::unique_ptr<RemoteMemory> drop;
    DropFiles(window_, {L"C:\\work\\текст.txt"}, drop);
    ExpectBoxStarting(L"В архив «Архив.vma» упаковано: 1 файл.");
    EXPECT_EQ(EntryInfo(archive_, "\\текст.txt").CompressedSize, stored[level]);
    CloseWindowAndExpectExit();
    DeleteFileA(archive_.c_str());
  }
}

TEST_F(ArchiverWindow, PackFolderCommandOnAnEmptyFolderSaysSoAndWritesNothing) {
  const std::string folder = kWork + "Пусто";
  CreateDirectoryA(folder.c_str(), nullptr);
  StartArchiver(L"/fi \"" + Wide(folder) + L"\"");
  ExpectBoxStarting(L"В папке «C:\\work\\Пусто» нет файлов, которые можно упаковать. Архив не создан.");
  DWORD exitCode = 0;
  ASSERT_TRUE(archiver_->WaitExit(exitCode));
  EXPECT_EQ(exitCode, 1u);
  EXPECT_EQ(GetFileAttributesA((kWork + "Пусто.vma").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ArchiverWindow, TheExtractFormOffersAFolderThatDoesNotDoubleTheArchivesTopFolder) {
  // Every entry under one folder: beside the archive, where that folder appears.
  PackSample(archive_);
  StartArchiver(L"\"" + Wide(archive_) + L"\"");
  WaitWindow();
  ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == 1; }));
  Command(cmExtract);
  HWND form = WaitProgramWindow(L"TExtractForm");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(WindowText(FindControl(form, idExtractFolder)), L"C:\\work");
  PostClick(FindControl(form, idExtractCancel));
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(form); }));
  CloseWindowAndExpectExit();

  // Files at the top: a folder named after the archive.
  const std::string loose = kWork + "Россыпь.vma";
  WriteBytes(kWork + "один.txt", "1");
  const win_test::RunResult packed = RunConsole("a \"" + loose + "\" \"" + kWork + "один.txt\"");
  ASSERT_EQ(packed.exitCode, 0) << packed;
  StartArchiver(L"\"" + Wide(loose) + L"\"");
  WaitWindow();
  ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == 1; }));
  Command(cmExtract);
  form = WaitProgramWindow(L"TExtractForm");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(WindowText(FindControl(form, idExtractFolder)), L"C:\\work\\Россыпь");
  PostClick(FindControl(form, idExtractCancel));
  CloseWindowAndExpectExit();
}

}  // namespace
