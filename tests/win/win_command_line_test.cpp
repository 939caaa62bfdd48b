// The words of a command line as the setup and the uninstaller read them, and their exact
// conversion into the ANSI code page (1251 under the test's locale).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/command_line.h"

using namespace win;

namespace {

struct WordsCase {
  const wchar_t* commandLine;
  std::vector<std::wstring> arguments;  // the words after the program's name
};

const WordsCase kWordsCases[] = {
    {L"setup.exe", {}},
    {L"\"C:\\Program Files\\Setup\\setup.exe\" /SILENT", {L"/SILENT"}},
    // A quoted stretch inside a word; a backslash before the closing quote is the folder's own.
    {L"setup.exe /DIR=\"C:\\Program Files\\X\\\" /LOG=\"C:\\logs\\a b.txt\"",
     {L"/DIR=C:\\Program Files\\X\\", L"/LOG=C:\\logs\\a b.txt"}},
    {L"setup.exe   /A\t/B  ", {L"/A", L"/B"}},
    {L"setup.exe \"\" /B", {L"", L"/B"}},
    {L"setup.exe /DIR=\"C:\\a b", {L"/DIR=C:\\a b"}},  // a quote left open runs to the end
    {L"setup.exe /DIR=\"C:\\a\"\"b\"", {L"/DIR=C:\\ab"}},
};

TEST(CommandLineWords, SplitAtBlanksOutsideQuotesAndDropTheQuotes) {
  for (const WordsCase& test : kWordsCases)
    EXPECT_EQ(CommandLineArguments(test.commandLine), test.arguments) << std::wstring(test.commandLine).size();
}

TEST(CommandLineWords, TurnIntoTheAnsiCodePageOnlyWhenEveryCharacterHasItsPlace) {
  ASSERT_EQ(GetACP(), 1251u);
  EXPECT_EQ(ToAnsiExactly(L"C:\\Программы\\Ёж"), std::optional<std::string>("C:\\Программы\\Ёж"));
  EXPECT_EQ(ToAnsiExactly(L""), std::optional<std::string>(""));
  const std::wstring japanese = L"C:\\\u65E5\u672C";
  const std::wstring umlaut = L"C:\\M\u00FCller";  // 1251 has no u with diaeresis
  EXPECT_EQ(ToAnsiExactly(japanese), std::nullopt);
  EXPECT_EQ(ToAnsiExactly(umlaut), std::nullopt) << "no best-fit plain u";
  EXPECT_EQ(ToAnsiShown(umlaut), "C:\\M?ller");
}

}  // namespace
