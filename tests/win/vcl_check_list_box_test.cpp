// The check-list box under the real list box: owner-drawn items of individual height, the check
// strip at their left, toggling by a click on the strip or by the space bar, the check state
// kept where other programs read it (the item data).
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "vcl/check_list_box.h"
#include "vcl/form.h"

using namespace vcl;

namespace {

// The measure handler gives every item this height, so the tests find items by multiples of it. y
// = 18 + 5 lies in item 1 (rows 18 to 35) and y = 2 × 18 + 5 = 41 in item 2.
constexpr int kItemHeight = 18;

class CheckListBoxTest : public ::testing::Test {
 protected:
  CheckListBoxTest()
      : form_("TVclTestForm", {.ClientWidth = 461, .ClientHeight = 309, .Caption = "Форма"}),
        list_(form_, {.Bounds = {45, 35, 394, 76},
                      .TabOrder = 0,
                      .Style = TListBoxStyle::lbOwnerDrawVariable,
                      .Items = {"Архиватор Vellamix", "Справочная документация", "Консольная версия"}}) {
    // Set before DoCreate, ahead of any measuring or drawing of the items.
    list_.OnMeasureItem = [](int, int& height) { height = kItemHeight; };
    // Records what the list passes before filling, so the tests can check each item's rectangle
    // and brush colour.
    list_.OnDrawItem = [this](int index, TCanvas& canvas, const RECT& rect, UINT state) {
      drawn_.push_back({index, rect, canvas.BrushColor()});
      canvas.FillRect(rect);
    };
    form_.DoCreate();
    form_.Show();
  }

  // Presses and releases the left button at a point of the list.
  void Click(int x, int y) {
    // Sent, not posted, straight to the list's window, so both presses are handled before Click
    // returns.
    SendMessageA(list_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(list_.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  std::vector<bool> States() const {
    std::vector<bool> states;
    for (int i = 0; i < list_.Count(); ++i) states.push_back(list_.Checked(i));
    return states;
  }

  struct Drawn {
    int index;
    RECT rect;
    COLORREF brush;
  };
  // Members are built in declaration order. form_ must stay above list_, since list_ is
  // constructed on form_.
  TForm form_;
  TCheckListBox list_;
  std::vector<Drawn> drawn_;
};

TEST_F(CheckListBoxTest, ItemsAreMeasuredByTheHandlerAndStartClear) {
  ASSERT_EQ(list_.Count(), 3);
  // LB_GETITEMHEIGHT asks the real list box for each item, because variable-height items each keep
  // their own height.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SendMessageA(list_.Handle(), LB_GETITEMHEIGHT, i, 0), kItemHeight);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  list_.SetChecked(2, true);
  // 1 in the item data is how a checked item reads to any program that queries the list.
  EXPECT_EQ(SendMessageA(list_.Handle(), LB_GETITEMDATA, 2, 0), 1) << "the state lives in the item data";
}

TEST_F(CheckListBoxTest, AClickOnTheCheckStripTogglesAndAClickOnTheTextOnlySelects) {
  // x = 5 lies in the check strip at the item's left, so each click toggles item 1.
  Click(5, kItemHeight + 5);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  Click(5, kItemHeight + 5);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  // Right of the strip, on item 2's row: the item is selected but its check is untouched.
  Click(CheckStripWidth() + 30, 2 * kItemHeight + 5);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(list_.ItemIndex(), 2);
}

TEST_F(CheckListBoxTest, TheSpaceBarTogglesTheSelectedItem) {
  list_.SetItemIndex(0);
  // WM_CHAR with a space toggles the selected item, as set by SetItemIndex.
  SendMessageA(list_.Handle(), WM_CHAR, ' ', 0);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  SendMessageA(list_.Handle(), WM_CHAR, ' ', 0);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
}

TEST_F(CheckListBoxTest, TheDrawHandlerGetsTheRectangleRightOfTheStripInTheItemsColours) {
  list_.SetItemIndex(1);
  // Cleared so that only the draws of the following repaint are checked.
  drawn_.clear();
  // RDW_UPDATENOW paints before RedrawWindow returns, so the draw handler has run by the next
  // line.
  RedrawWindow(list_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_FALSE(drawn_.empty());
  bool sawSelected = false;
  for (const Drawn& item : drawn_) {
    const RECT full = list_.ItemRect(item.index);
    EXPECT_EQ(item.rect.left, full.left + CheckStripWidth());
    EXPECT_EQ(item.rect.top, full.top);
    EXPECT_EQ(item.rect.bottom - item.rect.top, kItemHeight);
    // The brush arrives already set by the list for the item's state: highlight for the selected
    // item 1, window colour for the others.
    EXPECT_EQ(item.brush, GetSysColor(item.index == 1 ? COLOR_HIGHLIGHT : COLOR_WINDOW)) << item.index;
    sawSelected = sawSelected || item.index == 1;
  }
  EXPECT_TRUE(sawSelected);
}

}  // namespace
