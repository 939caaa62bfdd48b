// See check_list_box.h. The check is drawn as the system draws a check box (13 x 13), centred
// in a strip two pixels wider than it, on the list's window colour.
#include "vcl/check_list_box.h"

namespace vcl {

namespace {

constexpr int kCheckSize = 13;

}  // namespace

// 13 + 2 gives a 15-pixel strip, which leaves one pixel on each side of the check.
int CheckStripWidth() { return kCheckSize + 2; }

TCheckListBox::TCheckListBox(TWinControl& parent, const TListBoxProps& props) : TListBox(parent, props) {}

bool TCheckListBox::Checked(int index) const {
  // LB_GETITEMDATA gives LB_ERR (-1) for a bad index, so such an index reads as not checked.
  return SendMessageW(Handle(), LB_GETITEMDATA, index, 0) == 1;
}

void TCheckListBox::SetChecked(int index, bool checked) {
  SendMessageW(Handle(), LB_SETITEMDATA, index, checked ? 1 : 0);
  RECT rect = ItemRect(index);
  // Only this item's rectangle is redrawn, without erasing, so the owner-draw paints the new check
  // state.
  InvalidateRect(Handle(), &rect, FALSE);
}

void TCheckListBox::Toggle(int index) {
  // ItemIndex() is -1 when nothing is selected, so the space bar then changes nothing.
  if (index >= 0 && index < Count()) SetChecked(index, !Checked(index));
}

void TCheckListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  RECT strip = item.rcItem;
  strip.right = strip.left + CheckStripWidth();
  // itemID is -1 when an empty list draws only its focus; the check is then skipped, but the text
  // area is still passed on.
  if (static_cast<int>(item.itemID) >= 0) {
    FillRect(item.hDC, &strip, GetSysColorBrush(COLOR_WINDOW));
    RECT check;
    check.left = strip.left + (CheckStripWidth() - kCheckSize) / 2;
    // For an item 16 pixels high, the check's top is (16 - 13) / 2 = 1 pixel below the item's top.
    check.top = strip.top + (strip.bottom - strip.top - kCheckSize) / 2;
    check.right = check.left + kCheckSize;
    check.bottom = check.top + kCheckSize;
    DrawFrameControl(item.hDC, &check, DFC_BUTTON,
                     DFCS_BUTTONCHECK | (Checked(static_cast<int>(item.itemID)) ? DFCS_CHECKED : 0));
  }
  DRAWITEMSTRUCT rest = item;
  rest.rcItem.left = strip.right;
  TListBox::DrawItem(rest);
}

bool TCheckListBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    const LRESULT hit = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, lParam);
    const int index = LOWORD(hit);
    // A high word of 0 means the point lies on an item; the x from lParam is read as signed, and
    // only clicks within the strip toggle.
    if (HIWORD(hit) == 0 && static_cast<short>(LOWORD(lParam)) - ItemRect(index).left < CheckStripWidth()) Toggle(index);
    return false;  // selection and focus as usual
  }
  if (message == WM_CHAR && wParam == ' ') {
    Toggle(ItemIndex());
    // Handled here, so the list box never gets the space.
    result = 0;
    return true;
  }
  return TListBox::HandleMessage(message, wParam, lParam, result);
}

}  // namespace vcl
