// The form layer's texts are in the application's text code page: a program that chooses UTF-8
// gives its controls texts of any script, one that keeps the ANSI code page (Windows-1251 in the
// test prefix) gives them its own bytes; the windows hold the same characters either way, as the
// wide functions read them back. Paths from Windows (dialogs, drops) come in the same code page.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/win/scratch_folder.h"
#include "vcl/application.h"
#include "vcl/application_text.h"
#include "vcl/combo_box.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/list_box.h"
#include "vcl/status_bar.h"

using namespace vcl;

namespace {

// Chooses the application's text code page for one test and restores the one before.
class TTextCodePageChoice {
 public:
  explicit TTextCodePageChoice(UINT codePage) : previous_(Application.TextCodePage()) {
    Application.SetTextCodePage(codePage);
  }
  TTextCodePageChoice(const TTextCodePageChoice&) = delete;
  TTextCodePageChoice& operator=(const TTextCodePageChoice&) = delete;
  ~TTextCodePageChoice() { Application.SetTextCodePage(previous_); }

 private:
  UINT previous_;  // the code page the program had
};

std::wstring WindowWideText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ListBoxWideItem(HWND list, int index) {
  std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)) + 1, L'\0');
  text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

std::wstring ComboBoxWideItem(HWND combo, int index) {
  std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
  text.resize(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

std::wstring StatusWidePanel(HWND bar, int panel) {
  std::wstring text(static_cast<size_t>(LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, panel, 0))) + 1, L'\0');
  text.resize(static_cast<size_t>(LOWORD(SendMessageW(bar, SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(text.data())))));
  return text;
}

// One code page and a text of it, with the characters the windows must hold.
struct TTextCase {
  const char* Name;      // what the case shows
  UINT CodePage;         // the application's text code page
  std::string Text;      // the text in that code page
  std::wstring Shown;    // its characters
};

std::vector<TTextCase> TextCases() {
  return {
      {"UTF-8 with Japanese and Cyrillic", CP_UTF8,
       reinterpret_cast<const char*>(u8"日本語の архив 📦.vma"), L"日本語の архив \U0001F4E6.vma"},
      {"the ANSI code page (Windows-1251)", CP_ACP, "Архив «Сводка».vma", L"Архив «Сводка».vma"},
  };
}

TEST(ApplicationTextCodePage, ControlsHoldTheCharactersOfTheApplicationsCodePageAndGiveTheTextBack) {
  for (const TTextCase& textCase : TextCases()) {
    SCOPED_TRACE(textCase.Name);
    const TTextCodePageChoice choice(textCase.CodePage);
    TForm form("TVclTextTestForm", {.ClientWidth = 300, .ClientHeight = 200, .Caption = textCase.Text});
    TEdit edit(form, {.Bounds = {10, 10, 200, 21}, .Text = textCase.Text.c_str(), .TabOrder = 0});
    TListBox list(form, {.Bounds = {10, 40, 200, 60}, .TabOrder = 1, .Style = TListBoxStyle::lbOwnerDrawFixed});
    TComboBox combo(form, {.Bounds = {10, 110, 200, 21}, .TabOrder = 2});
    TStatusBar status(form, {.PanelWidths = {100, 100}});
    form.DoCreate();
    list.Add(textCase.Text);
    combo.Add(textCase.Text);
    status.SetPanelText(1, textCase.Text);

    EXPECT_EQ(WindowWideText(form.Handle()), textCase.Shown) << "form caption";
    EXPECT_EQ(WindowWideText(edit.Handle()), textCase.Shown) << "edit text at creation";
    EXPECT_EQ(ListBoxWideItem(list.Handle(), 0), textCase.Shown);
    EXPECT_EQ(ComboBoxWideItem(combo.Handle(), 0), textCase.Shown);
    EXPECT_EQ(StatusWidePanel(status.Handle(), 1), textCase.Shown);
    EXPECT_EQ(form.Caption(), textCase.Text);
    EXPECT_EQ(edit.Text(), textCase.Text);
    EXPECT_EQ(list.Items(0), textCase.Text);
    EXPECT_EQ(combo.Items(0), textCase.Text);
    EXPECT_EQ(status.PanelText(1), textCase.Text);

    SetWindowTextW(edit.Handle(), textCase.Shown.c_str());
    EXPECT_EQ(edit.Text(), textCase.Text) << "a text typed in UTF-16 comes back in the code page";
  }
}

TEST(ApplicationTextCodePage, AnAnsiApplicationGetsTheNearestTextForCharactersItsCodePageLacks) {
  const TTextCodePageChoice choice(CP_ACP);
  TForm form("TVclTextTestForm", {.ClientWidth = 300, .ClientHeight = 200, .Caption = "Архив"});
  TEdit edit(form, {.Bounds = {10, 10, 200, 21}, .TabOrder = 0});
  form.DoCreate();
  SetWindowTextW(edit.Handle(), L"日本.vma");
  EXPECT_EQ(edit.Text(), "??.vma");
}

TEST(ApplicationTextCodePage, APathComesWholeInUtf8AndIsRefusedByAnAnsiCodePageThatCannotHoldIt) {
  const win_test::ScratchFolder scratch("text-path");
  std::wstring folder(scratch.Path().size() + 1, L'\0');
  folder.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, scratch.Path().c_str(), -1, folder.data(),
                                                        static_cast<int>(folder.size())) - 1));
  const std::wstring named = folder + L"\u65E5\u672C.vma";
  {
    HANDLE file = CreateFileW(named.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
  }
  const std::wstring missing = folder + L"\u65E5\u672C_missing.vma";
  {
    const TTextCodePageChoice choice(CP_UTF8);
    const std::string path = TextPath(named);
    EXPECT_EQ(TextToWide(path), named);
    EXPECT_EQ(path.substr(path.size() - 10), reinterpret_cast<const char*>(u8"\u65E5\u672C.vma"));
    EXPECT_EQ(TextToWide(TextPath(missing)), missing) << "a name to save under needs no file";
  }
  {
    const TTextCodePageChoice choice(CP_ACP);
    EXPECT_EQ(TextPath(named), "") << "refused, not given with '?' in place of the letters";
    EXPECT_EQ(TextPath(folder + L"отчёт.txt"), scratch.Path() + "отчёт.txt");
  }
}

}  // namespace
