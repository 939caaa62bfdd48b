// The form layer's list view, tool bar and status bar under the real common controls: texts asked
// of the owner, selections and header clicks; buttons that send their commands and grey; panels.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/application.h"
#include "vcl/form.h"
#include "vcl/list_view.h"
#include "vcl/main_menu.h"
#include "vcl/status_bar.h"
#include "vcl/tool_bar.h"

using namespace vcl;

namespace {

// Shared by the list view, tool bar and status bar tests: a resizable 400 by 260 client area.
const TFormProps kProps{.ClientWidth = 400, .ClientHeight = 260, .Caption = "Архиватор Vellamix",
                        .BorderStyle = TFormBorderStyle::bsSizeable};

// Drains every message waiting for this thread and hands each to Application.ProcessMessage.
// Posted input then goes through the application's own dispatch.
void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) Application.ProcessMessage(message);
}

// Presses and releases the left mouse button at a point of a window, through the message loop.
void Click(HWND window, POINT at) {
  // Posted, then pumped, so the presses travel through the message queue yet are handled before
  // Click returns.
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  Pump();
}

POINT Centre(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// Asks the list itself through LVM_GETITEMTEXTA, so the text comes back by way of OnGetItemText.
// The 128-byte buffer cuts any longer text.
std::string ItemText(HWND list, int item, int column) {
  char text[128] = {};
  LVITEMA request{};
  request.iSubItem = column;
  request.pszText = text;
  request.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&request));
  return text;
}

TEST(ListView, ShowsTheTextsItsOwnerGivesAndReportsSelectionsAndHeaderClicks) {
  TForm form("TVclListForm", kProps);
  TListView list(form, {.Bounds = {0, 0, 400, 260},
                        .TabOrder = 0,
                        .Columns = {{.Caption = "Имя", .Width = 150},
                                    {.Caption = "Размер", .Width = 80, .Alignment = TAlignment::taRightJustify}}});
  // Column 0 gives "файл N" and the other column gives N × 10, so item 3 reads "файл 3" and "30".
  list.OnGetItemText = [](int item, int column) {
    return column == 0 ? "файл " + std::to_string(item) : std::to_string(item * 10);
  };
  int selectionChanges = 0;
  list.OnSelectionChange = [&] { ++selectionChanges; };
  std::vector<int> clicked;
  list.OnColumnClick = [&](int column) { clicked.push_back(column); };
  form.DoCreate();
  form.Show();

  // Only a count is set; the texts are asked for when needed.
  list.SetItemCount(5);
  EXPECT_EQ(list.ItemCount(), 5);
  EXPECT_EQ(ItemText(list.Handle(), 3, 0), "файл 3");
  EXPECT_EQ(ItemText(list.Handle(), 3, 1), "30");

  list.SetSelected(1, true);
  list.SetSelected(3, true);
  EXPECT_EQ(list.SelectedItems(), (std::vector<int>{1, 3}));
  EXPECT_EQ(list.SelectedCount(), 2);
  // At least one change per SetSelected call; the exact count is not pinned.
  EXPECT_GE(selectionChanges, 2);
  list.SelectAll();
  EXPECT_EQ(list.SelectedCount(), 5);
  list.SetItemCount(2);  // new items come unselected
  // SelectAll had covered all five items; after the count changes, none is selected.
  EXPECT_EQ(list.SelectedCount(), 0);

  // The header is the list view's own child window. Clicking the centre of its item 1 must report
  // column 1.
  HWND header = reinterpret_cast<HWND>(SendMessageA(list.Handle(), LVM_GETHEADER, 0, 0));
  RECT second{};
  SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  Click(header, Centre(second));
  EXPECT_EQ(clicked, std::vector<int>{1});
}

TEST(ToolBar, ButtonsSendTheCommandsOfTheirMenuItemsAndGreyWithThem) {
  // The same command numbers tie tool bar buttons to menu items.
  constexpr int kOpen = 601, kTest = 602;
  TForm form("TVclToolForm", kProps);
  TMainMenu menu(form, {.Items = {{.Caption = "&Архив",
                                   .Items = {{.Command = kOpen, .Caption = "&Открыть"},
                                             {.Command = kTest, .Caption = "&Проверить"}}}}});
  // The empty entry is a separator; it counts as a button, making three.
  TToolBar tools(form, {.BitmapResource = "COMPONENT_ICONS",
                        .Buttons = {{.Command = kOpen, .ImageIndex = 0, .Caption = "Открыть"},
                                    {},
                                    {.Command = kTest, .ImageIndex = 1, .Caption = "Проверить"}}});
  std::vector<int> ran;
  // Only the menu gets handlers. Clicking a tool bar button reaches them through its command
  // number.
  menu.OnClick(kOpen) = [&] { ran.push_back(kOpen); };
  menu.OnClick(kTest) = [&] { ran.push_back(kTest); };
  form.DoCreate();
  form.Show();

  EXPECT_EQ(SendMessageA(tools.Handle(), TB_BUTTONCOUNT, 0, 0), 3);
  char caption[64] = {};
  // TB_GETBUTTONTEXTA and TB_GETRECT are given the command number, not a position.
  SendMessageA(tools.Handle(), TB_GETBUTTONTEXTA, kTest, reinterpret_cast<LPARAM>(caption));
  EXPECT_STREQ(caption, "Проверить");
  RECT button{};
  SendMessageA(tools.Handle(), TB_GETRECT, kTest, reinterpret_cast<LPARAM>(&button));
  Click(tools.Handle(), Centre(button));
  EXPECT_EQ(ran, std::vector<int>{kTest});

  // Greying the button leaves the other one enabled, and a click on its old rectangle sends
  // nothing.
  tools.SetEnabled(kTest, false);
  EXPECT_FALSE(tools.ButtonEnabled(kTest));
  EXPECT_TRUE(tools.ButtonEnabled(kOpen));
  Click(tools.Handle(), Centre(button));
  EXPECT_EQ(ran, std::vector<int>{kTest}) << "a greyed button sent its command";
}

TEST(StatusBar, PanelsHaveTheirWidthsAndHoldTheirTexts) {
  TForm form("TVclStatusForm", kProps);
  // SB_GETPARTS gives right edges: 120, then 120 + 200 = 320. The last part reads -1, running to
  // the window's right edge, so its own width of 80 shows nowhere.
  TStatusBar status(form, {.PanelWidths = {120, 200, 80}});
  form.DoCreate();
  int edges[3] = {};
  ASSERT_EQ(SendMessageA(status.Handle(), SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)), 3);
  EXPECT_EQ(edges[0], 120);
  EXPECT_EQ(edges[1], 320);
  EXPECT_EQ(edges[2], -1);
  status.SetPanelText(1, "Размер: 5 байт");
  EXPECT_EQ(status.PanelText(1), "Размер: 5 байт");
  EXPECT_EQ(status.PanelText(0), "");
}

}  // namespace
