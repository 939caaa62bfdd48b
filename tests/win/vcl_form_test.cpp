// The form layer's forms and containers under the real window manager: frame and font, modal
// results, the cancel button, tab order, access keys (Cyrillic ones too) and notebook pages.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "vcl/button.h"
#include "vcl/combo_box.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/notebook.h"

using namespace vcl;

namespace {

// Shared by the form tests: a 461 by 309 client area.
const TFormProps kFormProps{.ClientWidth = 461, .ClientHeight = 309, .Caption = "Мастер установки Vellamix"};

// Presses a key through the form's dialog navigation, as the message loop does.
void PressKey(TForm& form, HWND target, UINT key) {
  // A key-down with a repeat count of 1 for the focused control, handed to IsDialogMessageA. It
  // handles Escape and Tab the way a dialog does for the form's window.
  MSG message{target, WM_KEYDOWN, key, 1};
  IsDialogMessageA(form.Handle(), &message);
}

TEST(Form, HasItsClientSizeIsCentredAndGivesItsControlsMsSansSerif) {
  TForm form("TVclTestForm", kFormProps);
  TButton button(form, {.Bounds = {224, 276, 72, 23}, .Caption = "< &Назад", .TabOrder = 0});
  form.DoCreate();

  RECT client;
  GetClientRect(form.Handle(), &client);
  // The client area is exactly the size asked for; the frame is added around it.
  EXPECT_EQ(client.right, 461);
  EXPECT_EQ(client.bottom, 309);
  RECT frame;
  GetWindowRect(form.Handle(), &frame);
  // Within one pixel, because halving odd widths and heights rounds.
  EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  // Without WS_SYSMENU the caption shows no border icons.
  EXPECT_EQ(GetWindowLongA(form.Handle(), GWL_STYLE) & WS_SYSMENU, 0) << "no border icons";
  EXPECT_EQ(form.Caption(), "Мастер установки Vellamix");

  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(button.Handle(), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
  // A negative height is the character height in logical units, not the cell height.
  EXPECT_EQ(font.lfHeight, -11);
  // Bounds come back as given, in the form's client coordinates.
  EXPECT_EQ(button.Bounds().Left, 224);
  EXPECT_EQ(button.Bounds().Top, 276);
  EXPECT_EQ(button.Bounds().Width, 72);
}

TEST(Form, ButtonCopiesItsModalResultIntoTheFormBeforeItsHandlerRuns) {
  TForm form("TVclTestForm", kFormProps);
  TButton ok(form, {.Bounds = {10, 10, 72, 23}, .Caption = "Готово", .TabOrder = 0, .ModalResult = mrOk});
  TButton next(form, {.Bounds = {90, 10, 72, 23}, .Caption = "Далее >", .TabOrder = 1});
  std::vector<int> seen;
  ok.OnClick = [&] { seen.push_back(form.ModalResult); };
  next.OnClick = [&] { seen.push_back(form.ModalResult); };
  form.DoCreate();
  form.Show();
  SendMessageA(ok.Handle(), BM_CLICK, 0, 0);
  SendMessageA(next.Handle(), BM_CLICK, 0, 0);
  // In ok's handler the form already holds mrOk. next's handler sees mrNone, so a result left by
  // one button does not carry into another button's handler.
  EXPECT_EQ(seen, (std::vector<int>{mrOk, mrNone}));
}

TEST(Form, EscPressesTheCancelButtonWhileItIsShownAndEnabled) {
  TForm form("TVclTestForm", kFormProps);
  TButton next(form, {.Bounds = {10, 10, 72, 23}, .Caption = "Далее >", .TabOrder = 0});
  TButton cancel(form, {.Bounds = {90, 10, 72, 23}, .Caption = "Отмена", .TabOrder = 1, .ModalResult = mrCancel,
                        .Cancel = true});
  int cancels = 0;
  int nexts = 0;
  cancel.OnClick = [&] { ++cancels; };
  next.OnClick = [&] { ++nexts; };
  form.DoCreate();
  form.Show();
  // The first control in tab order gets the focus when the form is shown.
  ASSERT_EQ(GetFocus(), next.Handle());
  // Escape reaches the cancel button even though the focus is on another button.
  PressKey(form, next.Handle(), VK_ESCAPE);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(form.ModalResult, mrCancel);
  // Once the button is hidden, Escape presses nothing.
  cancel.Hide();
  PressKey(form, next.Handle(), VK_ESCAPE);
  EXPECT_EQ(cancels, 1) << "a hidden cancel button is not pressed";
  EXPECT_EQ(nexts, 0);
}

// The buttons are created in the order 3, 1, 2 with a label between them. Tabbing follows
// TabOrder, and the label takes no stop in the cycle.
TEST(Form, TabOrderFollowsTheTabOrderNotTheCreationOrder) {
  TForm form("TVclTestForm", kFormProps);
  TButton third(form, {.Bounds = {10, 10, 72, 23}, .Caption = "3", .TabOrder = 2});
  TButton first(form, {.Bounds = {90, 10, 72, 23}, .Caption = "1", .TabOrder = 0});
  TLabel label(form, {.Bounds = {10, 50, 100, 13}, .Caption = "Метка"});
  TButton second(form, {.Bounds = {170, 10, 72, 23}, .Caption = "2", .TabOrder = 1});
  form.DoCreate();
  form.Show();
  EXPECT_EQ(GetFocus(), first.Handle()) << "the first control in tab order gets the focus";
  std::vector<HWND> order;
  HWND control = first.Handle();
  for (int i = 0; i < 3; ++i) {
    order.push_back(control);
    // FALSE asks for the next control, not the previous one.
    control = GetNextDlgTabItem(form.Handle(), control, FALSE);
  }
  EXPECT_EQ(order, (std::vector<HWND>{first.Handle(), second.Handle(), third.Handle()}));
}

TEST(Form, AccessKeysPressButtonsAndLabelsFocusTheirControlsWithoutRegardToCase) {
  TForm form("TVclTestForm", kFormProps);
  // PageIndex 1 leaves page 0, and the button on it, hidden.
  TNotebook notebook(form, {.Bounds = {11, 11, 439, 238}, .TabOrder = 0, .Pages = {"Page A", "Page B"}, .PageIndex = 1});
  TButton hidden(notebook.Pages(0), {.Bounds = {10, 10, 72, 23}, .Caption = "&Выход", .TabOrder = 0});
  TButton disabled(notebook.Pages(1), {.Bounds = {10, 40, 72, 23}, .Caption = "&Добавить", .TabOrder = 1, .Enabled = false});
  TLabel label(notebook.Pages(1), {.Bounds = {10, 70, 177, 13}, .Caption = "&Выберите расположение ярлыков:"});
  TComboBox places(notebook.Pages(1), {.Bounds = {10, 90, 200, 21}, .TabOrder = 0, .Items = {"Программы"}});
  TButton pressed(notebook.Pages(1), {.Bounds = {10, 130, 72, 23}, .Caption = "&Пуск", .TabOrder = 2});
  TButton ampersand(notebook.Pages(1), {.Bounds = {10, 160, 72, 23}, .Caption = "A&&B", .TabOrder = 3});
  // Makes the label's access key move the focus to the combo box.
  label.SetFocusControl(places);
  int hiddenClicks = 0, disabledClicks = 0, pressedClicks = 0, ampersandClicks = 0;
  hidden.OnClick = [&] { ++hiddenClicks; };
  disabled.OnClick = [&] { ++disabledClicks; };
  pressed.OnClick = [&] { ++pressedClicks; };
  ampersand.OnClick = [&] { ++ampersandClicks; };
  form.DoCreate();
  form.Show();

  // UTF-16 letters, as the message loop (a wide one) receives them.
  const wchar_t lowerVe = L'в';
  const wchar_t upperVe = L'В';
  // The label's "&В" answers the lower-case letter. The hidden page's button "&Выход" shares that
  // letter but is skipped.
  EXPECT_TRUE(form.DialogChar(lowerVe)) << "label access key in lower case";
  EXPECT_EQ(GetFocus(), places.Handle());
  pressed.SetFocus();
  EXPECT_TRUE(form.DialogChar(upperVe));
  EXPECT_EQ(GetFocus(), places.Handle()) << "label access key in upper case";
  // A disabled button's access key is not handled: DialogChar returns false and no click happens.
  EXPECT_FALSE(form.DialogChar(L'д')) << "the disabled button's key";
  EXPECT_EQ(disabledClicks, 0);
  EXPECT_EQ(hiddenClicks, 0) << "the hidden page's button";
  // "A&&B" shows a literal ampersand and gives the button no access key, so 'b' matches nothing.
  EXPECT_FALSE(form.DialogChar(L'b')) << "&& is a literal ampersand";
  EXPECT_EQ(ampersandClicks, 0);
  EXPECT_TRUE(form.DialogChar(L'п'));
  EXPECT_EQ(pressedClicks, 1) << "a button's access key presses it";
}

TEST(Notebook, ShowsOnlyTheCurrentPageAndReportsEachChange) {
  TForm form("TVclTestForm", kFormProps);
  TNotebook notebook(form, {.Bounds = {11, 11, 439, 238}, .TabOrder = 0, .Pages = {"Page 0", "Page 1", "Page 2"},
                            .PageIndex = 2});
  int changes = 0;
  notebook.OnPageChanged = [&] { ++changes; };
  form.DoCreate();
  // Collects the indexes of the pages that are visible right now.
  auto visiblePages = [&] {
    std::vector<int> pages;
    for (int page = 0; page < notebook.PageCount(); ++page) {
      if (notebook.Pages(page).Visible()) pages.push_back(page);
    }
    return pages;
  };
  EXPECT_EQ(visiblePages(), std::vector<int>{2});
  EXPECT_EQ(notebook.Pages(1).Caption(), "Page 1");
  // Moving to another page shows only that page and raises OnPageChanged once.
  notebook.SetPageIndex(0);
  EXPECT_EQ(visiblePages(), std::vector<int>{0});
  EXPECT_EQ(changes, 1);
  notebook.SetPageIndex(0);
  // With three pages, 3 and -1 are out of range. Like setting the current page again, they leave
  // the index at 0 and raise no event.
  notebook.SetPageIndex(3);
  notebook.SetPageIndex(-1);
  EXPECT_EQ(changes, 1) << "no change, no event";
  EXPECT_EQ(notebook.PageIndex(), 0);
}

}  // namespace
