// The archiver window's failure boxes: each kind of failure the user can act on gets its own first
// sentence above the failure's message (in Russian where its form is known); other failures show
// their message alone; the lines the
// library reported about single entries are listed under a notice, a long list shortened.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "product/cli/archive_reader.h"
#include "product/cli/new_file.h"
#include "product/vellamix/window/failure_text.h"
#include "rtl/exception.h"

using namespace cli;
using namespace rtl;
using namespace window;

namespace {

struct FailureCase {
  std::function<void()> raise;  // throws the failure
  const char* text;             // the box's text
};

TEST(FailureText, EachKindTheUserCanActOnHasItsOwnFirstSentence) {
  const FailureCase cases[] = {
      {[] { throw ENotAnArchive("\"C:\\x.txt\" is not an archive"); },
       "Файл «C:\\a.vma» не является архивом Vellamix, ZIP или LZH.\r\n\r\n\"C:\\x.txt\" is not an archive"},
      {[] { throw EWrongKey("wrong key"); },
       "Неверный ключ: закрытые файлы архива «C:\\a.vma» этим ключом не открываются.\r\n\r\nwrong key"},
      {[] { throw EDiskFull("Cannot write \"C:\\b\". Disk full"); },
       "Недостаточно места на диске.\r\n\r\nНе удаётся записать «C:\\b». Недостаточно места на диске."},
      {[] { throw EReadError("\"C:\\a.vma\": Damaged archive"); },
       "Архив «C:\\a.vma» повреждён.\r\n\r\n\"C:\\a.vma\": Damaged archive"},
      {[] { throw EWriteError("Cannot write \"C:\\b\". Access denied"); }, "Не удаётся записать «C:\\b». Доступ запрещён."},
      {[] { throw Exception("Cannot pack into \"C:\\a.vma\": it is a folder"); },
       "Cannot pack into \"C:\\a.vma\": it is a folder"},
  };
  for (const FailureCase& c : cases) {
    std::exception_ptr failure;
    try {
      c.raise();
    } catch (...) {
      failure = std::current_exception();
    }
    EXPECT_EQ(FailureText(failure, "C:\\a.vma"), c.text);
  }
}

TEST(FailureText, ReportsFollowTheNoticeAndALongListIsShortened) {
  EXPECT_EQ(WithReports("Готово.", "Ошибки:", {}), "Готово.");
  EXPECT_EQ(WithReports("Готово.", "Ошибки:", {"first", "second"}), "Готово.\r\n\r\nОшибки:\r\nfirst\r\nsecond");
  std::vector<std::string> many;
  for (int i = 1; i <= 13; ++i) many.push_back("line " + std::to_string(i));
  const std::string text = WithReports("Готово.", "Ошибки:", many);
  EXPECT_NE(text.find("\r\nline 10\r\n... и ещё 3"), std::string::npos) << text;
  EXPECT_EQ(text.find("line 11"), std::string::npos) << text;
}

}  // namespace
