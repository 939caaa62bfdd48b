// TListView: a list of items in columns (the report view), with a header whose columns the user
// clicks to sort by them, full-row selection of any number of items, and the selection shown also
// when the list does not have the focus.
//
// The list holds no texts of its own: it is told how many items there are and asks OnGetItemText
// for the text of an item's column (and OnGetItemImage for its small picture, when it has a picture
// list) whenever it paints one, so the owner keeps its items in its own order and the list shows
// them in that order. Selections are by item index. Enter (on the focused item) and a double click
// on an item activate it (OnItemActivate); other keys pressed in the list are told by OnKeyDown;
// dragging selected items with the left button is told by OnBeginDrag. The header shows the sort
// arrow on the column the owner says; a list made to fill its width widens and narrows its columns
// with it, keeping their proportions.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "vcl/form.h"
#include "vcl/panel.h"
#include "vcl/win_control.h"

namespace vcl {

// One column of the report view.
struct TListColumnProps {
  const char* Caption = "";
  int Width = 80;  // design pixels
  TAlignment Alignment = TAlignment::taLeftJustify;
};

struct TListViewProps {
  int Id = 0;
  TBounds Bounds;
  int TabOrder = kNoTabOrder;
  TAlign Align = TAlign::alNone;
  std::vector<TListColumnProps> Columns;
  bool FillWidth = false;  // the columns share the list's whole width in the proportions above
};

// The text of column column of item item.
using TGetItemTextEvent = std::function<std::string(int item, int column)>;
// The small picture of item item: an index into the picture list, or -1 for none.
using TGetItemImageEvent = std::function<int(int item)>;
// A click on the header of a column; an item activated.
using TColumnClickEvent = std::function<void(int column)>;
using TItemEvent = std::function<void(int item)>;
// A key pressed in the list (a virtual key).
using TKeyEvent = std::function<void(WORD key)>;

// The arrow a column's header shows.
enum class TSortArrow { saNone, saUp, saDown };

class TListView : public TWinControl {
 public:
  TListView(TWinControl& parent, const TListViewProps& props);

  TGetItemTextEvent OnGetItemText;
  TGetItemImageEvent OnGetItemImage;
  TColumnClickEvent OnColumnClick;
  TItemEvent OnItemActivate;
  TKeyEvent OnKeyDown;
  TControlEvent OnSelectionChange;  // items were selected or deselected
  TControlEvent OnBeginDrag;        // the user began to drag the selected items with the left button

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
  // The item with the focus rectangle, or -1; giving it the focus rectangle scrolls it into view.
  int FocusedItem() const;
  void SetFocusedItem(int item);
  // Scrolls the list so that the item is in view.
  void MakeVisible(int item);

  // The small pictures the items show, a list the list does not own (the shell's, say).
  void SetSmallImages(HIMAGELIST images);
  // Shows arrow on column's header and none on the others.
  void SetSortArrow(int column, TSortArrow arrow);

  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  bool Notify(const NMHDR& header, LRESULT& result) override;
  void ScaleChanged() override;

 private:
  // Gives the columns the list's client width in the proportions of their design widths.
  void FillColumns();

  std::vector<int> designWidths_;  // the columns' widths as laid out, in design pixels
  bool fillWidth_;                 // the columns fill the list's width
};

}  // namespace vcl
