// TListView: a list of items in columns (the report view), with a header whose columns the user
// clicks to sort by them, full-row selection of any number of items, and the selection shown also
// when the list does not have the focus.
//
// The list holds no texts of its own: it is told how many items there are and asks OnGetItemText
// for the text of an item's column whenever it paints one, so the owner keeps its items in its own
// order and the list shows them in that order. Selections are by item index.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vcl/form.h"
#include "vcl/panel.h"
#include "vcl/win_control.h"

// One column of the report view.
struct TListColumnProps {
  const char* Caption = "";
  int Width = 80;  // pixels
  TAlignment Alignment = TAlignment::taLeftJustify;
};

struct TListViewProps {
  int Id = 0;
  TBounds Bounds;
  int TabOrder = kNoTabOrder;
  TAlign Align = TAlign::alNone;
  std::vector<TListColumnProps> Columns;
};

// The text of column column of item item.
using TGetItemTextEvent = std::function<std::string(int item, int column)>;
// A click on the header of a column.
using TColumnClickEvent = std::function<void(int column)>;

class TListView : public TWinControl {
 public:
  TListView(TWinControl& parent, const TListViewProps& props);

  TGetItemTextEvent OnGetItemText;
  TColumnClickEvent OnColumnClick;
  TControlEvent OnSelectionChange;  // items were selected or deselected

  int ItemCount() const;
  // Sets the number of items, all unselected; the list repaints.
  void SetItemCount(int count);
  // Repaints every item (their texts changed).
  void Invalidate();

  int SelectedCount() const;
  // The selected items, in ascending order.
  std::vector<int> SelectedItems() const;
  void SetSelected(int item, bool selected);
  void SelectAll();
  void ClearSelection();

  bool Notify(const NMHDR& header, LRESULT& result) override;
};
