// The archiver window's pieces for the archives it did not make or cannot trust: a damaged
// archive of ours read up to its damage with a Russian line that says what is wrong; the
// operations' English failures shown in Russian; names of any script shown whole in the list and
// sorted as the locale sorts them; an archive named outside Windows-1251 made, read and worked on
// under its whole name, and entries of a ZIP archive chosen by names of any script one by one.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "product/cli/format_archive.h"
#include "product/cli/operation_listener.h"
#include "product/cli/pack_files.h"
#include "product/cli/pack_target.h"
#include "product/vellamix/archive_folders.h"
#include "product/vellamix/window/archive_contents.h"
#include "product/vellamix/window/archive_work.h"
#include "product/vellamix/window/entry_rows.h"
#include "product/vellamix/window/failure_detail.h"
#include "product/vellamix/window/job_progress.h"
#include "tests/support/win/scratch_folder.h"
#include "tests/support/win/utf8_files.h"

using namespace vellamix;
using namespace cli;
using namespace archive;
using namespace window;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

// An archive of three files of 3000 bytes each (a.txt, b.txt, c.txt), made by the operations.
std::string PackThree(const win_test::ScratchFolder& scratch) {
  const std::string folder = scratch.Path() + "files";
  win_test::utf8::MakeFolder(folder);
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    WriteAll(folder + "\\" + name, std::string(3000, name[0]));
  const std::string archive = scratch.Path() + "three.vma";
  TOperationListener nobody;
  TPackTarget target(archive, true);
  PackFiles(target, CollectNamed(folder, nobody), {}, nobody);
  return archive;
}

TEST(UnusualArchives, ACutShortArchiveOfOursListsTheWholeEntriesBeforeTheDamageAndSaysWhy) {
  const win_test::ScratchFolder scratch("cut");
  const std::string archive = PackThree(scratch);
  const TArchiveContents whole = TArchiveContents::Read(archive, 866);
  ASSERT_EQ(whole.Entries().size(), 3u);
  EXPECT_EQ(whole.Damage(), "");
  EXPECT_EQ(whole.FormatName(), "");

  // Where the third entry's record starts: the end of the second entry's data.
  std::vector<int64_t> dataEnds;
  {
    const std::unique_ptr<TFormatArchive> reader = TFormatArchive::Open(archive, 866);
    int64_t end = kArchiveHeaderSize;
    for (const formats::TFormatEntry& entry : reader->Entries()) {
      end += kEntryRecordSize + static_cast<int64_t>(entry.RawName.size()) + entry.PackedSize;
      dataEnds.push_back(end);
    }
  }
  ASSERT_EQ(dataEnds.size(), 3u);
  const auto third = static_cast<size_t>(dataEnds[1]);
  struct CutCase {
    size_t keep;         // bytes kept from the start
    const char* reason;  // what the line says is wrong
  };
  const CutCase cases[] = {
      {static_cast<size_t>(dataEnds[2]) - 10, "сжатый размер "},  // the last entry's data cut short
      {third + 5, "5 байт по смещению "},                          // its record cut short
      {third, "его файлы содержат 6000 байт из 9000"},             // cut at an entry's boundary
  };
  const std::string bytes = ReadAll(archive);
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string cut = scratch.Path() + "cut.vma";
    WriteAll(cut, bytes.substr(0, c.keep));
    const TArchiveContents contents = TArchiveContents::Read(cut, 866);
    ASSERT_EQ(contents.Entries().size(), 2u);
    EXPECT_EQ(contents.Entries()[1].Name, whole.Entries()[1].Name);
    // What can be done first; the reason on a line of its own (the caption names the archive).
    const std::string start =
        "Архив повреждён. Показаны целые файлы до повреждения: 2; их можно распаковать.\r\nПричина: " +
        std::string(c.reason);
    EXPECT_EQ(contents.Damage().substr(0, start.size()), start) << contents.Damage();
    EXPECT_EQ(contents.Damage().find("Damaged"), std::string::npos) << contents.Damage();
  }
}

TEST(UnusualArchives, TheOperationsFailuresAreShownInRussianWithTheirNamesAndFigures) {
  const std::pair<const char*, const char*> cases[] = {
      {"Entry \"\\a.txt\" of \"C:\\x.vma\": CRC-32 error: the data is damaged (CRC-32 1234abcd, 0badf00d expected)",
       "Файл «\\a.txt» архива «C:\\x.vma»: ошибка CRC-32: данные повреждены (CRC-32 1234abcd, ожидалось 0badf00d)"},
      {"Entry \"\\a.txt\" of \"C:\\x.vma\": wrong key (Файл закрыт. Требуется корректный ключ.)",
       "Файл «\\a.txt» архива «C:\\x.vma»: неверный ключ"},
      {"Entry \"\\a.txt\" of \"C:\\x.vma\": expanded to 5 bytes instead of 7",
       "Файл «\\a.txt» архива «C:\\x.vma»: после распаковки 5 байт вместо 7"},
      {"\"C:\\x.vma\": Damaged archive: its entries hold 10 of the 20 bytes its header announces (the archive is cut "
       "short?)",
       "Архив «C:\\x.vma» повреждён: его файлы содержат 10 байт из 20, объявленных в заголовке (архив обрезан?)"},
      {"\"C:\\x.vma\": Damaged archive: 7 bytes at offset 99 do not form a whole entry (the archive is cut short?)",
       "Архив «C:\\x.vma» повреждён: 7 байт по смещению 99 не составляют целого файла (архив обрезан?)"},
      {"Refusing entry \"\\..\\a\" of \"C:\\x.zip\": \"..\" would lead outside the target folder",
       "Файл «\\..\\a» архива «C:\\x.zip» не распакован: «..» вывело бы за пределы папки"},
      {"Refusing entry \"\\d\\f\" of \"C:\\x.vma\": a folder \"C:\\o\\d\\f\" is in the way",
       "Файл «\\d\\f» архива «C:\\x.vma» не распакован: мешает папка «C:\\o\\d\\f»"},
      {"Cannot create folder \"C:\\o\". Access denied.", "Не удаётся создать папку «C:\\o». Доступ запрещён."},
      {"warning: Cannot pack \"C:\\f\": it is read-only", "предупреждение: Файл «C:\\f» не упакован: файл только для чтения"},
      // A form not known is shown as it is.
      {"Something else went wrong", "Something else went wrong"},
  };
  for (const auto& [english, russian] : cases) EXPECT_EQ(RussianDetail(english), russian) << english;
}

TEST(UnusualArchives, NamesOfAnyScriptShowWholeInFileAndFolderRowsAndSortAsTheLocaleSortsThem) {
  // Entry 0 lies in a folder named outside 1251; the others are at the top.
  const std::vector<TArchiveEntry> entries = {
      {.Name = "\\日本\\東京.txt"}, {.Name = "\\яблоко.txt"}, {.Name = "\\Zebra.txt"}, {.Name = "\\Репа.txt"},
      {.Name = "\\Арбуз.txt"},        {.Name = "\\Жук.txt"},    {.Name = "\\ёж.txt"},    {.Name = "\\пирог.txt"}};
  std::vector<std::string> names;
  for (const TArchiveEntry& entry : entries) names.push_back(entry.Name);
  const TArchiveFolders folders(names, std::vector<int64_t>(names.size(), 1));
  std::vector<TEntryRow> top = FolderRows(folders, "");
  SortRows(top, entries, ecName, false);
  std::vector<std::string> shown;
  for (const TEntryRow& row : top) shown.push_back(RowText(row, entries, ecName));
  // Folders first; then Latin before Cyrillic, letters' case aside, Ё beside Е.
  EXPECT_EQ(shown, (std::vector<std::string>{"日本", "Zebra.txt", "Арбуз.txt", "ёж.txt", "Жук.txt", "пирог.txt",
                                             "Репа.txt", "яблоко.txt"}));
  const std::vector<TEntryRow> inside = FolderRows(folders, "日本");
  ASSERT_EQ(inside.size(), 2u);  // ".." and the file
  EXPECT_EQ(RowText(inside[1], entries, ecName), "東京.txt");
  // The view of all files shows the path.
  EXPECT_EQ(RowText(AllFileRows(entries)[0], entries, ecName), "日本\\東京.txt");
}

TEST(UnusualArchives, AnArchiveNamedOutsideTheCodePageIsMadeReadAndItsEntriesChosenByTheirShownNames) {
  const win_test::ScratchFolder scratch("wide");
  const std::string files = scratch.Path() + "Отчёты";
  ASSERT_TRUE(win_test::utf8::MakeFolder(files));
  win_test::utf8::WriteFileText(files + "\\отчёт.txt", "report");
  win_test::utf8::WriteFileText(files + "\\план.txt", "plan");
  const std::string archive = scratch.Path() + "日本_архив.vma";
  CreateArchive(archive);
  EXPECT_TRUE(win_test::utf8::FilePresent(archive)) << "made under its whole name";
  TJobProgress progress(nullptr);
  AddToArchive(archive, {files}, 0, 5, progress);
  const TArchiveContents contents = TArchiveContents::Read(archive, kDefaultNameCodePage);
  EXPECT_EQ(contents.Path(), archive);
  ASSERT_EQ(contents.Entries().size(), 2u);
  EXPECT_EQ(contents.Entries()[0].Name, "\\Отчёты\\отчёт.txt");
  // One entry chosen by its name as the window shows it is extracted, the other is not.
  const std::string out = scratch.Path() + "出力";
  ExtractFromArchive(archive, out, 0, {contents.Entries()[0].Name}, progress);
  EXPECT_EQ(win_test::utf8::FileText(out + "\\Отчёты\\отчёт.txt"), "report");
  EXPECT_FALSE(win_test::utf8::FilePresent(out + "\\Отчёты\\план.txt"));
  // And one deleted so too.
  DeleteFromArchive(archive, {contents.Entries()[0].Name}, progress);
  const TArchiveContents after = TArchiveContents::Read(archive, kDefaultNameCodePage);
  ASSERT_EQ(after.Entries().size(), 1u);
  EXPECT_EQ(after.Entries()[0].Name, "\\Отчёты\\план.txt");
}

TEST(UnusualArchives, ZipEntriesWhoseNamesDifferOnlyOutsideTheCodePageAreChosenOneByOne) {
  // Both names would read "?.txt" in Windows-1251: the window must still choose just the one named.
  const win_test::ScratchFolder scratch("twins");
  const std::string files = scratch.Path() + "twins";
  ASSERT_TRUE(win_test::utf8::MakeFolder(files));
  win_test::utf8::WriteFileText(files + "\\日.txt", "sun");
  win_test::utf8::WriteFileText(files + "\\本.txt", "book");
  const std::string archive = scratch.Path() + "twins.zip";
  TJobProgress progress(nullptr);
  AddToArchive(archive, {files}, 0, 5, progress, "ZIP");
  const std::string out = scratch.Path() + "out";
  ExtractFromArchive(archive, out, 0, {"\\twins\\日.txt"}, progress);
  EXPECT_EQ(win_test::utf8::FileText(out + "\\twins\\日.txt"), "sun");
  EXPECT_FALSE(win_test::utf8::FilePresent(out + "\\twins\\本.txt"));
  DeleteFromArchive(archive, {"\\twins\\日.txt"}, progress);
  const TArchiveContents after = TArchiveContents::Read(archive, kDefaultNameCodePage);
  ASSERT_EQ(after.Entries().size(), 1u);
  EXPECT_EQ(after.Entries()[0].Name, "\\twins\\本.txt");
}

}  // namespace
