// End-to-end tests of the archiver window on the archives it did not make itself, driven as a user
// would under Wine: ZIP and LZH archives (made by the program's own command line, and an old ZIP
// written here byte by byte with names in CP866 and a name outside Windows-1251) listed, extracted,
// tested, added to and deleted from, their names' code page chosen in the menu; a damaged archive
// of ours listed up to its damage, with the line that says what is wrong; an archive whose own name
// holds characters outside Windows-1251, opened from the shell's command line and from the open
// dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <iterator>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/crc32.h"
#include "facts/product_facts.h"
#include "tests/e2e/archiver_scenario.h"
#include "tests/e2e/remote_controls.h"
#include "tests/support/win/ansi_text.h"
#include "tests/support/win/read_back.h"

using namespace archive;
using namespace window;

namespace {

using win_test::Ansi;
using win_test::FileText;
using win_test::Wide;

// One entry of the old ZIP archive written below: stored, its name's bytes as they are.
struct OldZipEntry {
  std::string name;  // the name's bytes
  bool utf8;         // flagged UTF-8 (bit 11)
  std::string data;  // its bytes
};

void Put16(std::string& out, uint16_t value) { out.append(reinterpret_cast<const char*>(&value), 2); }
void Put32(std::string& out, uint32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); }

// A ZIP archive of stored entries, as old tools wrote them: local headers, the central directory
// and its end record, DOS time 2024-05-17 12:30.
std::string OldZip(const std::vector<OldZipEntry>& entries) {
  constexpr uint16_t kTime = (12 << 11) | (30 << 5), kDate = ((2024 - 1980) << 9) | (5 << 5) | 17;
  std::string archive, directory;
  for (const OldZipEntry& entry : entries) {
    TCrc32 crc;
    crc.Add(entry.data.data(), entry.data.size());
    const uint16_t flags = entry.utf8 ? 0x0800 : 0;
    const auto offset = static_cast<uint32_t>(archive.size());
    const auto size = static_cast<uint32_t>(entry.data.size());
    Put32(archive, 0x04034b50);
    for (uint16_t field : {uint16_t{20}, flags, uint16_t{0}, kTime, kDate}) Put16(archive, field);
    for (uint32_t field : {crc.Value(), size, size}) Put32(archive, field);
    Put16(archive, static_cast<uint16_t>(entry.name.size()));
    Put16(archive, 0);
    archive += entry.name + entry.data;
    Put32(directory, 0x02014b50);
    for (uint16_t field : {uint16_t{20}, uint16_t{20}, flags, uint16_t{0}, kTime, kDate}) Put16(directory, field);
    for (uint32_t field : {crc.Value(), size, size}) Put32(directory, field);
    for (uint16_t field : {static_cast<uint16_t>(entry.name.size()), uint16_t{0}, uint16_t{0}, uint16_t{0}, uint16_t{0}})
      Put16(directory, field);
    Put32(directory, 0x20);  // DOS attributes: archive
    Put32(directory, offset);
    directory += entry.name;
  }
  const auto directoryOffset = static_cast<uint32_t>(archive.size());
  archive += directory;
  Put32(archive, 0x06054b50);
  for (uint16_t field : {uint16_t{0}, uint16_t{0}, static_cast<uint16_t>(entries.size()),
                         static_cast<uint16_t>(entries.size())})
    Put16(archive, field);
  Put32(archive, static_cast<uint32_t>(directory.size()));
  Put32(archive, directoryOffset);
  Put16(archive, 0);
  return archive;
}

// True when text begins with start.
bool Starts(const std::wstring& text, const std::wstring& start) { return text.compare(0, start.size(), start) == 0; }

// The files below a folder, as paths relative to it (UTF-16: names of any script).
std::set<std::wstring> FilesBelow(const std::wstring& folder) {
  std::set<std::wstring> files;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      files.insert(name);
      continue;
    }
    for (const std::wstring& below : FilesBelow(folder + L"\\" + name)) files.insert(name + L"\\" + below);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return files;
}

class ArchiverFormats : public ArchiverScenario {
 protected:
  // Opens the archive from the shell's command line and waits for its list to show count rows at
  // its top.
  void OpenArchive(const std::wstring& archive, int count) {
    StartArchiver(L"\"" + archive + L"\"");
    WaitWindow();
    ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == count; }))
        << "the list holds " << ListViewCount(EntryList()) << " rows";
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
  std::set<std::wstring> Names() const {
    const std::vector<std::wstring> names = Column(ecName);
    return {names.begin(), names.end()};
  }
  // Extracts every entry through the extract form into folder.
  void ExtractAll(const std::wstring& folder) {
    Command(cmExtract);
    HWND form = WaitProgramWindow(L"TExtractForm");
    ASSERT_NE(form, nullptr) << "the extract form did not appear";
    TypeText(FindControl(form, idExtractFolder), folder);
    PostClick(FindControl(form, idExtractAll));
    ASSERT_TRUE(WaitFor([&] { return SendMessageW(FindControl(form, idExtractAll), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    PostClick(FindControl(form, idExtractOK));
  }
  // The next box's whole text, answered with OK.
  std::wstring NextBoxText() {
    HWND box = WaitArchiverBox();
    if (box == nullptr) return L"(no box)";
    const std::wstring text = BoxText(box);
    Answer(box, IDOK);
    return text;
  }
  // The sample files below folder hold exactly their data.
  void ExpectSampleFiles(const std::string& folder) {
    for (const SampleFile& file : SampleFiles()) EXPECT_EQ(FileText(folder + file.relative), file.data) << file.relative;
  }
  HWND DamageLine() const { return FindControl(window_, idDamage); }
  // The caption as the title bar shows it: the window's own text in UTF-16 (WM_GETTEXT would pass
  // it through the code page of the window's ANSI handler).
  std::wstring Caption() const {
    wchar_t text[512] = {};
    InternalGetWindowText(window_, text, static_cast<int>(std::size(text)));
    return text;
  }
};

TEST_F(ArchiverFormats, ZipAndLzhArchivesAreListedExtractedExactlyAndTested) {
  struct Kind {
    const char* file;      // the archive, in the work folder
    const wchar_t* method;  // a method its entries show
  };
  for (const Kind& kind : {Kind{"Архив.zip", L"Deflate"}, Kind{"Архив.lzh", L"-lh5-"}}) {
    SCOPED_TRACE(kind.file);
    const std::string archive = kWork + kind.file;
    PackSample(archive);
    OpenArchive(Wide(archive), 1);
    EXPECT_EQ(Caption(), L"Архиватор Vellamix - " + Wide(kind.file));
    EXPECT_EQ(Column(ecName), std::vector<std::wstring>{L"Документы"});
    ShowAllFiles(static_cast<int>(SampleFiles().size()));
    EXPECT_EQ(Names(), (std::set<std::wstring>{L"Документы\\отчёт.txt", L"Документы\\data.bin",
                                                L"Документы\\Фото\\снимок.bmp"}));
    // The text shrinks: it shows the format's method by the format's name.
    for (const std::vector<std::wstring>& row : ListViewRows(EntryList(), ecCount))
      if (row[ecName] == L"Документы\\отчёт.txt") {
        EXPECT_EQ(row[ecMethod], kind.method);
      }
    EXPECT_FALSE(IsWindowVisible(DamageLine()));
    if (std::string(kind.file).ends_with(".zip")) Shot(L"archiver_zip");

    const std::wstring target = L"C:\\work\\Из " + Wide(kind.file);
    ExtractAll(target);
    EXPECT_EQ(NextBoxText(), L"Распаковано 3 файла в папку «" + target + L"».");
    ExpectSampleFiles(Ansi(target) + "\\Документы\\");
    Command(cmTest);
    EXPECT_EQ(NextBoxText(), L"Проверено 3 файла: ошибок нет.");

    // Adding writes the new entry in the archive's own format, the others copied as stored.
    const std::string added = kWork + "новый.txt";
    WriteBytes(added, "Новый файл.\r\n");
    Command(cmAddFiles);
    ASSERT_TRUE(ChooseInFileDialog(L"Добавить файлы в архив", Wide(added)))
        << "the file dialog did not appear, or has no name box";
    EXPECT_EQ(NextBoxText(), L"В архив «" + Wide(kind.file) + L"» упаковано: 1 файл.");
    EXPECT_TRUE(WaitFor([&] { return Names().count(L"новый.txt") == 1; }));
    // A file named outside Windows-1251 comes from the wide dialog and goes into the ZIP under its
    // own name (UTF-8); the LZH's names are in CP866 here, which cannot hold it.
    if (std::wstring(kind.method) != L"Deflate") {
      EXPECT_EQ(RunConsole("t \"" + archive + "\"").exitCode, 0);
      CloseWindowAndExpectExit();
      continue;
    }
    const std::wstring japanese = L"C:\\work\\\u65E5\u672C\u8A9E.txt";
    HANDLE file = CreateFileW(japanese.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    Command(cmAddFiles);
    ASSERT_TRUE(ChooseInFileDialog(L"Добавить файлы в архив", japanese))
        << "the file dialog did not appear, or has no name box";
    EXPECT_EQ(NextBoxText(), L"В архив «" + Wide(kind.file) + L"» упаковано: 1 файл.");
    EXPECT_TRUE(WaitFor([&] { return Names().count(L"\u65E5\u672C\u8A9E.txt") == 1; }));
    DeleteFileW(japanese.c_str());
    EXPECT_EQ(RunConsole("t \"" + archive + "\"").exitCode, 0);

    // Deleting an entry writes the archive again in its own format without it.
    const std::vector<std::wstring> names = Column(ecName);
    for (size_t row = 0; row < names.size(); ++row)
      SetListViewSelected(EntryList(), static_cast<int>(row), names[row] == L"Документы\\data.bin");
    Command(cmDelete);
    HWND question = WaitArchiverBox();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(BoxText(question), L"Удалить из архива выделенные файлы (1 файл)?");
    Answer(question, IDYES);
    EXPECT_TRUE(WaitFor([&] { return Names().count(L"Документы\\data.bin") == 0 && Names().size() == 4; }));
    EXPECT_EQ(archiver_->FindTopLevel(L"#32770", kArchiverTitle), nullptr) << "a box after the deletion";
    // The command line finds the rest whole and the entry gone.
    const std::string left = kWork + "Осталось из " + kind.file;
    const win_test::RunResult extracted = RunConsole("x \"" + archive + "\" -o \"" + left + "\"");
    EXPECT_EQ(extracted.exitCode, 0) << extracted;
    EXPECT_EQ(FilesBelow(Wide(left)), (std::set<std::wstring>{L"Документы\\отчёт.txt", L"Документы\\Фото\\снимок.bmp",
                                                              L"новый.txt", L"\u65E5\u672C\u8A9E.txt"}));
    for (const SampleFile& file : {SampleFiles()[0], SampleFiles()[2]})
      EXPECT_EQ(FileText(left + "\\Документы\\" + file.relative), file.data) << file.relative;
    CloseWindowAndExpectExit();
  }
}

TEST_F(ArchiverFormats, OldZipNamesAreReadInTheCodePageChosenAndANameOutside1251ShowsWhole) {
  // "Привет.txt" in CP866, unflagged, as DOS tools wrote it; a Japanese name flagged UTF-8.
  const std::string greeting = "Привет из DOS.\r\n", japanese = "Nihon.\r\n";
  WriteBytes(kWork + "old.zip", OldZip({{"\x8F\xE0\xA8\xA2\xA5\xE2.txt", false, greeting},
                                        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", true, japanese}}));
  OpenArchive(L"C:\\work\\old.zip", 2);
  // The list asks for its texts in UTF-16: the Japanese name comes whole.
  EXPECT_EQ(Names(), (std::set<std::wstring>{L"Привет.txt", L"\u65E5\u672C.txt"}));
  EXPECT_EQ(Column(ecMethod), (std::vector<std::wstring>{L"Stored", L"Stored"}));

  // Read as Windows-1251, the old name turns into what those bytes are there; the flagged one
  // stays.
  Command(cmNames1251);
  EXPECT_TRUE(WaitFor([&] { return Names() == std::set<std::wstring>{L"ЏаЁўҐв.txt", L"\u65E5\u672C.txt"}; }))
      << Ansi(Column(ecName)[0]);
  EXPECT_EQ(win_test::ReadRaw(HKEY_CURRENT_USER, std::string(kProductKeyPath).substr(1), "Name Code Page").text, "1251");
  Command(cmNames866);
  EXPECT_TRUE(WaitFor([&] { return Names() == std::set<std::wstring>{L"Привет.txt", L"\u65E5\u672C.txt"}; }));
  EXPECT_EQ(win_test::ReadRaw(HKEY_CURRENT_USER, std::string(kProductKeyPath).substr(1), "Name Code Page").text, "866");

  // The command line writes files through the wide functions: the Japanese name is written whole.
  ExtractAll(L"C:\\work\\Старый");
  const std::wstring said = NextBoxText();
  EXPECT_TRUE(Starts(said, L"Распаковано 2 файла в папку «C:\\work\\Старый».")) << Ansi(said);
  EXPECT_EQ(FileText(kWork + "Старый\\Привет.txt"), greeting);
  EXPECT_EQ(FilesBelow(L"C:\\work\\Старый"), (std::set<std::wstring>{L"Привет.txt", L"\u65E5\u672C.txt"}));

  // Deleting the old-named entry keeps the other as it was stored, its UTF-8 name and data.
  const std::vector<std::wstring> names = Column(ecName);
  for (size_t row = 0; row < names.size(); ++row)
    SetListViewSelected(EntryList(), static_cast<int>(row), names[row] == L"Привет.txt");
  Command(cmDelete);
  HWND question = WaitArchiverBox();
  ASSERT_NE(question, nullptr);
  Answer(question, IDYES);
  EXPECT_TRUE(WaitFor([&] { return Names() == std::set<std::wstring>{L"\u65E5\u672C.txt"}; }));
  const std::string after = FileText(kWork + "old.zip");
  EXPECT_EQ(after.find(greeting), std::string::npos);
  EXPECT_NE(after.find("\xE6\x97\xA5\xE6\x9C\xAC.txt"), std::string::npos);
  EXPECT_NE(after.find(japanese), std::string::npos);
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverFormats, ACutShortArchiveListsItsWholeEntriesSaysWhatIsWrongAndExtractsThem) {
  const std::string sound = kWork + "целый.vma";
  PackSample(sound);
  std::string bytes = FileText(sound);
  bytes.resize(bytes.size() - 10);  // the last entry's data cut short
  const std::string cut = kWork + "короткий.vma";
  WriteBytes(cut, bytes);

  OpenArchive(Wide(cut), 1);
  ShowAllFiles(2);
  EXPECT_EQ(Names(), (std::set<std::wstring>{L"Документы\\отчёт.txt", L"Документы\\data.bin"}));
  ASSERT_TRUE(IsWindowVisible(DamageLine()));
  const std::wstring damage = WindowText(DamageLine());
  EXPECT_TRUE(Starts(damage, L"Архив повреждён. Показаны целые файлы до повреждения: 2; их можно распаковать.\r\n"
                             L"Причина: сжатый размер "))
      << Ansi(damage);
  EXPECT_NE(damage.find(L"выходит за конец архива"), std::wstring::npos) << Ansi(damage);
  // It fits at the window's first width: two lines, both shown, nothing to scroll.
  EXPECT_EQ(SendMessageW(DamageLine(), EM_GETLINECOUNT, 0, 0), 2) << Ansi(damage);
  RECT line{};
  GetClientRect(DamageLine(), &line);
  const LRESULT lastCharacter = SendMessageW(DamageLine(), EM_POSFROMCHAR, damage.size() - 1, 0);
  EXPECT_LT(static_cast<short>(HIWORD(lastCharacter)), line.bottom) << "the second line is cut off";
  Shot(L"archiver_damaged");

  ExtractAll(L"C:\\work\\Спасено");
  const std::wstring said = NextBoxText();
  EXPECT_TRUE(Starts(said, L"Распаковано 2 файла в папку «C:\\work\\Спасено».")) << Ansi(said);
  EXPECT_NE(said.find(L"Архив повреждён, распакованы целые файлы до повреждения."), std::wstring::npos) << Ansi(said);
  EXPECT_EQ(FilesBelow(L"C:\\work\\Спасено"), (std::set<std::wstring>{L"Документы\\отчёт.txt", L"Документы\\data.bin"}));
  for (const SampleFile& file : {SampleFiles()[0], SampleFiles()[1]})
    EXPECT_EQ(FileText(kWork + "Спасено\\Документы\\" + file.relative), file.data) << file.relative;

  CloseWindowAndExpectExit();

  // A first record whose stored size runs far past the end: nothing whole to list, and why.
  bytes = FileText(sound);
  const int32_t huge = 0x7FFF0000;
  bytes.replace(kArchiveHeaderSize + 272, sizeof huge, reinterpret_cast<const char*>(&huge), sizeof huge);
  const std::string record = kWork + "запись.vma";
  WriteBytes(record, bytes);
  OpenArchive(Wide(record), 0);
  EXPECT_EQ(StatusBarText(StatusBar(), spEntries), L"Всего: 0 файлов");
  ASSERT_TRUE(IsWindowVisible(DamageLine()));
  EXPECT_NE(WindowText(DamageLine()).find(L"\r\nПричина: сжатый размер "), std::wstring::npos)
      << Ansi(WindowText(DamageLine()));
  CloseWindowAndExpectExit();

  // A whole archive hides the line.
  OpenArchive(Wide(sound), 1);
  EXPECT_FALSE(IsWindowVisible(DamageLine()));
  CloseWindowAndExpectExit();
}

TEST_F(ArchiverFormats, AnArchiveNamedOutside1251OpensFromTheCommandLineAndTheOpenDialog) {
  const std::string made = kWork + "made.vma";
  PackSample(made);
  const std::wstring named = L"C:\\work\\test_\u65E5\u672C.vma";
  ASSERT_TRUE(MoveFileW(Wide(made).c_str(), named.c_str()));

  // As a double click starts it: the shell passes the name in UTF-16.
  OpenArchive(named, 1);
  EXPECT_EQ(Caption(), L"Архиватор Vellamix - test_\u65E5\u672C.vma");
  ExtractAll(L"C:\\work\\Из японского");
  EXPECT_TRUE(Starts(NextBoxText(), L"Распаковано 3 файла в папку"));
  ExpectSampleFiles(kWork + "Из японского\\Документы\\");
  CloseWindowAndExpectExit();

  // Through the open dialog.
  StartArchiver(L"");
  WaitWindow();
  Command(cmOpen);
  ASSERT_TRUE(ChooseInFileDialog(L"Открыть архив", named)) << "the open dialog did not appear, or has no name box";
  EXPECT_TRUE(WaitFor([&] { return Caption() == L"Архиватор Vellamix - test_\u65E5\u672C.vma"; }))
      << Ansi(Caption());
  EXPECT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == 1; }));

  // A new archive named so, through the save dialog: made under its whole name and shown.
  const std::wstring created = L"C:\\work\\\u65B0\u3057\u3044.vma";
  Command(cmCreate);
  ASSERT_TRUE(ChooseInFileDialog(L"Создать архив", created)) << "the save dialog did not appear, or has no name box";
  EXPECT_TRUE(WaitFor([&] { return Caption() == L"Архиватор Vellamix - \u65B0\u3057\u3044.vma"; }))
      << Ansi(Caption());
  EXPECT_NE(GetFileAttributesW(created.c_str()), INVALID_FILE_ATTRIBUTES) << "no archive under the whole name";
  EXPECT_EQ(ListViewCount(EntryList()), 0);
  CloseWindowAndExpectExit();
}

}  // namespace
