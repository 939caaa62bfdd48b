// The form layer's main windows and dialogs under the real window manager: a frame the user
// resizes with its controls aligned to its edges and a smallest size, the menu bar with its
// keyboard shortcuts, modal forms over a disabled owner, closing from the frame, dropped files.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/list_view.h"
#include "vcl/main_menu.h"
#include "vcl/status_bar.h"
#include "vcl/tool_bar.h"

using namespace vcl;

namespace {

// Command numbers for the menu. kElsewhere is a number no item holds.
constexpr int kOpen = 501;
constexpr int kExit = 502;
constexpr int kElsewhere = 599;

// The client area may not shrink below 300 by 150. AcceptFiles lets the form take dropped files.
const TFormProps kMainProps{.ClientWidth = 400,
                            .ClientHeight = 260,
                            .Caption = "Архиватор Vellamix",
                            .BorderStyle = TFormBorderStyle::bsSizeable,
                            .MinClientWidth = 300,
                            .MinClientHeight = 150,
                            .AcceptFiles = true};
// The empty item is a separator. ShortCut makes Ctrl+O choose "Открыть".
const TMainMenuProps kMenu{
    .Items = {{.Caption = "&Архив",
               .Items = {{.Command = kOpen, .Caption = "&Открыть...", .ShortCut = {FCONTROL, 'O'}},
                         {},
                         {.Command = kExit, .Caption = "В&ыход"}}}}};

// Dispatches the messages waiting for this thread as the application's message loop does.
void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) Application.ProcessMessage(message);
}

// Turns a client size into the frame size that SetWindowPos needs. TRUE counts the menu bar, so
// each form under test here must have one for the client area to come out at the size asked.
void ResizeClient(TForm& form, int width, int height) {
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, GetWindowLongA(form.Handle(), GWL_STYLE), TRUE, GetWindowLongA(form.Handle(), GWL_EXSTYLE));
  SetWindowPos(form.Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
}

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

TEST(SizeableForm, KeepsItsClientSizeWithAMenuBarAndAlignsItsControlsWhenResized) {
  TForm form("TVclMainForm", kMainProps);
  TMainMenu menu(form, kMenu);
  TToolBar tools(form, {.BitmapResource = "COMPONENT_ICONS", .Buttons = {{.Command = kOpen, .Caption = "Открыть"}}});
  TListView list(form, {.TabOrder = 0, .Align = TAlign::alClient, .Columns = {{.Caption = "Имя"}}});
  TStatusBar status(form, {.PanelWidths = {100, 100}});
  form.DoCreate();
  const DWORD style = GetWindowLongA(form.Handle(), GWL_STYLE);
  // The sizeable border style gives a thick frame, a system menu and both size boxes.
  EXPECT_EQ(style & (WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
            static_cast<DWORD>(WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_EQ(GetMenu(form.Handle()), menu.Handle());
  // The client area keeps its 400 by 260 although the menu bar takes room, because the frame grows
  // to hold it.
  EXPECT_EQ(ClientSize(form.Handle()).cx, 400);
  EXPECT_EQ(ClientSize(form.Handle()).cy, 260);

  // One size larger and one shorter than the start, both above the 300 by 150 smallest size.
  for (const SIZE size : {SIZE{500, 320}, SIZE{420, 200}}) {
    ResizeClient(form, size.cx, size.cy);
    const TBounds top = tools.Bounds();
    const TBounds middle = list.Bounds();
    const TBounds bottom = status.Bounds();
    EXPECT_EQ(top.Top, 0);
    EXPECT_GT(top.Height, 0);
    EXPECT_EQ(top.Width, size.cx);
    // The list starts where the tool bar ends and ends where the status bar starts, and the status
    // bar reaches the bottom edge. The three fill the client area with no gap or overlap.
    EXPECT_EQ(middle.Top, top.Height);
    EXPECT_EQ(middle.Width, size.cx);
    EXPECT_EQ(middle.Top + middle.Height, bottom.Top);
    EXPECT_EQ(bottom.Top + bottom.Height, size.cy);
    EXPECT_EQ(bottom.Width, size.cx);
  }
  // Never smaller than its smallest client area.
  ResizeClient(form, 100, 50);
  // Checked with "at least" because the resize is cut to the smallest size, not refused.
  EXPECT_GE(ClientSize(form.Handle()).cx, 300);
  EXPECT_GE(ClientSize(form.Handle()).cy, 150);
}

TEST(SizeableForm, MenuItemsAndTheirShortcutsRunTheirHandlersWhileEnabled) {
  TForm form("TVclMainForm", kMainProps);
  TMainMenu menu(form, kMenu);
  int opened = 0;
  menu.OnClick(kOpen) = [&] { ++opened; };
  form.DoCreate();
  form.Show();

  char caption[64] = {};
  GetMenuStringA(menu.Handle(), kOpen, caption, sizeof caption, MF_BYCOMMAND);
  // The shortcut's text is appended after a tab to the caption as written.
  EXPECT_STREQ(caption, "&Открыть...\tCtrl+O");

  // A zero notification code is how WM_COMMAND reports a chosen menu item.
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(kOpen, 0), 0);  // the item chosen
  EXPECT_EQ(opened, 1);
  // Ctrl+O through the message loop.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // Control reads as held for this thread while the posted key goes through ProcessMessage, which
  // turns Ctrl+O into the item's command.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageA(form.Handle(), WM_KEYDOWN, 'O', 1);
  Pump();
  // Released again, so no later key press reads Control as held.
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(opened, 2);

  menu.SetEnabled(kOpen, false);
  EXPECT_FALSE(menu.Enabled(kOpen));
  // Dispatch returns true for a command the menu holds even while it is greyed, without running
  // its handler. It returns false for a number no item holds.
  EXPECT_TRUE(menu.Dispatch(kOpen));
  EXPECT_EQ(opened, 2) << "a greyed item ran";
  EXPECT_FALSE(menu.Dispatch(kElsewhere));
}

TEST(SizeableForm, ClosingFromTheFrameRunsOnClose) {
  TForm form("TVclMainForm", kMainProps);
  int closes = 0;
  form.OnClose = [&] { ++closes; };
  form.DoCreate();
  // OnClose runs and the window is not destroyed.
  SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(IsWindow(form.Handle()));
}

TEST(SizeableForm, FilesDroppedOnItReachItsHandler) {
  TForm form("TVclMainForm", kMainProps);
  std::vector<std::string> dropped;
  form.OnDropFiles = [&](const std::vector<std::string>& paths) { dropped = paths; };
  form.DoCreate();
  EXPECT_NE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);

  // The shell's drop: a DROPFILES header and the paths, each ended by a null, the list by one more.
  const std::wstring paths = std::wstring(L"C:\\Документы\\отчёт.txt") + L'\0' + L"C:\\Папка" + L'\0' + L'\0';
  // GHND gives zeroed movable memory. The header comes first, and pFiles is the offset at which
  // the paths start.
  HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + paths.size() * sizeof(wchar_t));
  auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
  header->pFiles = sizeof(DROPFILES);
  // fWide marks the paths as UTF-16.
  header->fWide = TRUE;
  memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), paths.data(), paths.size() * sizeof(wchar_t));
  GlobalUnlock(drop);
  SendMessageA(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);  // the form frees the drop
  // The UTF-16 paths arrive as narrow strings, in the order dropped.
  EXPECT_EQ(dropped, (std::vector<std::string>{"C:\\Документы\\отчёт.txt", "C:\\Папка"}));
}

TEST(ModalForm, DisablesItsOwnerUntilAButtonGivesItsModalResult) {
  TForm owner("TVclMainForm", kMainProps);
  owner.DoCreate();
  owner.Show();
  // SystemMenu gives the dialog a close box.
  TForm dialog("TVclDialogForm", {.ClientWidth = 200, .ClientHeight = 80, .Caption = "Ключ", .SystemMenu = true});
  TButton ok(dialog, {.Bounds = {10, 40, 75, 23}, .Caption = "OK", .TabOrder = 0, .ModalResult = mrOk});
  TButton cancel(dialog, {.Bounds = {100, 40, 75, 23}, .Caption = "Отмена", .TabOrder = 1, .ModalResult = mrCancel,
                          .Cancel = true});
  dialog.DoCreate();
  bool ownerDisabled = false;
  ok.OnClick = [&] { ownerDisabled = !IsWindowEnabled(owner.Handle()); };

  // Posted before ShowModal so that it waits in the queue. The dialog's own modal loop dispatches
  // it while the owner is disabled.
  PostMessageA(ok.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(dialog.ShowModal(owner.Handle()), mrOk);
  EXPECT_TRUE(ownerDisabled);
  // Once ShowModal returns, the owner is enabled again and the dialog is hidden but still exists,
  // owned by the owner.
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
  EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
  EXPECT_EQ(GetWindow(dialog.Handle(), GW_OWNER), owner.Handle());

  // The close box presses the cancel button.
  PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
  // The posted WM_CLOSE is dispatched by the modal loop and ends it with mrCancel.
  EXPECT_EQ(dialog.ShowModal(owner.Handle()), mrCancel);
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

}  // namespace
