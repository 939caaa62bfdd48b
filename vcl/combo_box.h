// TComboBox: a drop-down list, a combo box without an edit field, so that only its items can be
// chosen.
#pragma once

#include <string>
#include <vector>

#include "vcl/win_control.h"

namespace vcl {

struct TComboBoxProps {
  int Id = 0;
  TBounds Bounds;        // the height is that of the closed box
  int TabOrder = kNoTabOrder;
  int DropDownCount = 8;  // items shown when the list drops down
  std::vector<const char*> Items;  // the items at creation
};

class TComboBox : public TWinControl {
 public:
  TComboBox(TWinControl& parent, const TComboBoxProps& props);

  int Count() const;
  int Add(const std::string& text);
  std::string Items(int index) const;
  // The selected item, or -1.
  int ItemIndex() const;
  void SetItemIndex(int index);

  void Loaded() override;

 private:
  std::vector<const char*> designItems_;  // items added by Loaded
};

}  // namespace vcl
