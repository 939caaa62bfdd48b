// TCheckListBox: an owner-drawn list whose items each carry a check mark. The list draws the
// check box in a strip at the left of each item and passes the rest of the item's rectangle to
// the ordinary drawing (the draw handler, or the item's text). A click on an item's check strip
// or the space bar on the selected item toggles the item. The check state is kept in the item's
// data (1 checked, 0 clear), where other programs can read it too.
#pragma once

#include "vcl/list_box.h"

namespace vcl {

class TCheckListBox : public TListBox {
 public:
  TCheckListBox(TWinControl& parent, const TListBoxProps& props);

  bool Checked(int index) const;
  void SetChecked(int index, bool checked);

  void DrawItem(const DRAWITEMSTRUCT& item) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void Toggle(int index);
};

// Width of the check strip at the left of each item, in pixels.
int CheckStripWidth();

}  // namespace vcl
