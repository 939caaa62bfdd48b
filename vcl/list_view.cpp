// See list_view.h. The list is a virtual list view: item texts are asked for through
// LVN_GETDISPINFO and copied into the buffer the list lends; selection changes arrive as
// LVN_ITEMCHANGED (one item, or all with index -1) and LVN_ODSTATECHANGED (a range).
#include "vcl/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

namespace {

int ColumnFormat(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify: return LVCFMT_RIGHT;
    case TAlignment::taCenter: return LVCFMT_CENTER;
    case TAlignment::taLeftJustify: return LVCFMT_LEFT;
  }
  return LVCFMT_LEFT;
}

}  // namespace

TListView::TListView(TWinControl& parent, const TListViewProps& props) : TWinControl(&parent, props.TabOrder) {
  CreateChildWindow({.ClassName = WC_LISTVIEWA,
                     .Style = LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_TABSTOP,
                     .ExStyle = WS_EX_CLIENTEDGE,
                     .Bounds = props.Bounds,
                     .Id = props.Id,
                     .Align = props.Align});
  SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  int index = 0;
  for (const TListColumnProps& column : props.Columns) {
    LVCOLUMNA item{};
    item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    item.fmt = ColumnFormat(column.Alignment);
    item.cx = column.Width;
    item.pszText = const_cast<char*>(column.Caption);
    item.iSubItem = index;
    SendMessageA(Handle(), LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    ++index;
  }
}

int TListView::ItemCount() const { return static_cast<int>(SendMessageA(Handle(), LVM_GETITEMCOUNT, 0, 0)); }

void TListView::SetItemCount(int count) {
  ClearSelection();
  SendMessageA(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0);
  Invalidate();
}

void TListView::Invalidate() { InvalidateRect(Handle(), nullptr, TRUE); }

int TListView::SelectedCount() const {
  return static_cast<int>(SendMessageA(Handle(), LVM_GETSELECTEDCOUNT, 0, 0));
}

std::vector<int> TListView::SelectedItems() const {
  std::vector<int> items;
  int item = -1;
  while ((item = static_cast<int>(SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(item),
                                               LVNI_SELECTED))) >= 0) {
    items.push_back(item);
  }
  return items;
}

void TListView::SetSelected(int item, bool selected) {
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED;
  state.state = selected ? LVIS_SELECTED : 0;
  SendMessageA(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
}

void TListView::SelectAll() { SetSelected(-1, true); }

void TListView::ClearSelection() { SetSelected(-1, false); }

bool TListView::Notify(const NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case LVN_GETDISPINFOA: {
      auto& item = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header)).item;
      if ((item.mask & LVIF_TEXT) == 0 || item.cchTextMax <= 0) return false;
      const std::string text = OnGetItemText ? OnGetItemText(item.iItem, item.iSubItem) : std::string();
      const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
      std::memcpy(item.pszText, text.data(), length);
      item.pszText[length] = '\0';
      result = 0;
      return true;
    }
    case LVN_COLUMNCLICK: {
      const auto& click = reinterpret_cast<const NMLISTVIEW&>(header);
      if (OnColumnClick) OnColumnClick(click.iSubItem);
      result = 0;
      return true;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if ((change.uChanged & LVIF_STATE) != 0 && ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0 &&
          OnSelectionChange)
        OnSelectionChange();
      result = 0;
      return true;
    }
    case LVN_ODSTATECHANGED: {
      const auto& change = reinterpret_cast<const NMLVODSTATECHANGE&>(header);
      if (((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0 && OnSelectionChange) OnSelectionChange();
      result = 0;
      return true;
    }
    default:
      return false;
  }
}
