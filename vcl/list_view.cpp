// See list_view.h. The list is a virtual list view: item texts are asked for through
// LVN_GETDISPINFOW (the list is a wide window on a wide parent, so its notifications come in
// UTF-16; a text of the application's code page is widened) and copied into the buffer the list
// lends; selection changes arrive as
// LVN_ITEMCHANGED (one item, or all with index -1) and LVN_ODSTATECHANGED (a range).
#include "vcl/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "vcl/application_text.h"

namespace vcl {

using namespace win;

namespace {

// An alignment outside the three named ones falls back to left justification.
int ColumnFormat(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify: return LVCFMT_RIGHT;
    case TAlignment::taCenter: return LVCFMT_CENTER;
    case TAlignment::taLeftJustify: return LVCFMT_LEFT;
  }
  return LVCFMT_LEFT;
}

}  // namespace

TListView::TListView(TWinControl& parent, const TListViewProps& props)
    : TWinControl(&parent, props.TabOrder), fillWidth_(props.FillWidth) {
  // The picture list is lent (SetSmallImages): the list must not destroy it.
  CreateChildWindow({.ClassName = "SysListView32",
                     .Style = LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_TABSTOP,
                     .ExStyle = WS_EX_CLIENTEDGE,
                     .Bounds = props.Bounds,
                     .Id = props.Id,
                     .Align = props.Align});
  // The mask and the value are the same flag, so only full-row selection is switched on and other
  // extended styles stay as they are.
  SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  int index = 0;
  for (const TListColumnProps& column : props.Columns) {
    std::wstring caption = TextToWide(column.Caption);
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    item.fmt = ColumnFormat(column.Alignment);
    // The design width is scaled to the form's DPI: at 192 DPI, twice 96, an 80-pixel column gets
    // 160 pixels.
    item.cx = OwnerForm().Scale()(column.Width);
    // The wide caption lives until the insert message below returns, which is all the pointer must
    // last.
    item.pszText = caption.data();
    item.iSubItem = index;
    // Design widths are kept in column order; FillColumns and ScaleChanged rely on index i
    // matching column i.
    designWidths_.push_back(column.Width);
    SendMessageW(Handle(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    ++index;
  }
}

int TListView::ItemCount() const { return static_cast<int>(SendMessageW(Handle(), LVM_GETITEMCOUNT, 0, 0)); }

void TListView::SetItemCount(int count) {
  // The selection is cleared before the count changes, so no item keeps a selected state under the
  // new count.
  ClearSelection();
  SendMessageW(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0);
  Invalidate();
}

void TListView::Invalidate() { InvalidateRect(Handle(), nullptr, TRUE); }

int TListView::SelectedCount() const {
  return static_cast<int>(SendMessageW(Handle(), LVM_GETSELECTEDCOUNT, 0, 0));
}

std::vector<int> TListView::SelectedItems() const {
  std::vector<int> items;
  int item = -1;
  // Each search starts after the last item found, from -1 for the first, and ends when the list
  // answers -1; this yields ascending indexes.
  while ((item = static_cast<int>(SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(item),
                                               LVNI_SELECTED))) >= 0) {
    items.push_back(item);
  }
  return items;
}

void TListView::SetSelected(int item, bool selected) {
  // Only the selected bit is in the mask, so the focus and other states stay; item -1 applies the
  // change to every item.
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED;
  state.state = selected ? LVIS_SELECTED : 0;
  SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
}

void TListView::SelectAll() { SetSelected(-1, true); }

void TListView::ClearSelection() { SetSelected(-1, false); }

int TListView::FocusedItem() const {
  return static_cast<int>(SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

// Moves only the focus rectangle; which items are selected does not change.
void TListView::SetFocusedItem(int item) {
  LVITEMW state{};
  state.stateMask = LVIS_FOCUSED;
  state.state = LVIS_FOCUSED;
  SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
  MakeVisible(item);
}

// FALSE asks for the item to be scrolled fully into view; a partly visible item does not count.
void TListView::MakeVisible(int item) { SendMessageW(Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE); }

void TListView::SetSmallImages(HIMAGELIST images) {
  SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}

void TListView::SetSortArrow(int column, TSortArrow arrow) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(Handle(), LVM_GETHEADER, 0, 0));
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    // Every header item loses both arrows; a column out of range therefore leaves no arrow at all.
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (index == column && arrow != TSortArrow::saNone) item.fmt |= arrow == TSortArrow::saUp ? HDF_SORTUP : HDF_SORTDOWN;
    SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
}

void TListView::FillColumns() {
  RECT client{};
  GetClientRect(Handle(), &client);
  int designTotal = 0;
  for (int width : designWidths_) designTotal += width;
  // With no design width to share, or a list with no client width yet, the columns keep their
  // widths.
  if (designTotal <= 0 || client.right <= 0) return;
  // Each column gets its share; the last takes what rounding left, so no gap stays at the right.
  int given = 0;
  for (size_t index = 0; index < designWidths_.size(); ++index) {
    const bool last = index + 1 == designWidths_.size();
    // Example: design widths 100, 50 and 50 (total 200) in a 301-pixel client give 150, then 75,
    // and the last gets 301 - 225 = 76.
    const int width = last ? client.right - given : designWidths_[index] * client.right / designTotal;
    given += width;
    // The last column's remainder cannot go below zero.
    SendMessageW(Handle(), LVM_SETCOLUMNWIDTH, index, MAKELPARAM(std::max(width, 0), 0));
  }
}

void TListView::ScaleChanged() {
  // The base class rescales first; only then are the fixed columns set to their design widths at
  // the new scale.
  TWinControl::ScaleChanged();
  if (fillWidth_) return;  // the columns follow the list's width when it is aligned again
  for (size_t index = 0; index < designWidths_.size(); ++index) {
    SendMessageW(Handle(), LVM_SETCOLUMNWIDTH, index, MAKELPARAM(OwnerForm().Scale()(designWidths_[index]), 0));
  }
}

bool TListView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Enter activates the focused item (else the first selected one): the list asks the dialog
  // manager for the key, which would otherwise make it the form's default command.
  const bool activates = OnItemActivate != nullptr;
  // lParam points at the pending message only when the dialog manager asks about a particular one;
  // without it the base class answers.
  if (message == WM_GETDLGCODE && activates && lParam != 0) {
    const MSG& key = *reinterpret_cast<const MSG*>(lParam);
    if (key.message == WM_KEYDOWN && key.wParam == VK_RETURN) {
      // The list's own dialog codes are kept, and DLGC_WANTMESSAGE adds the Enter key to them.
      result = DefaultHandler(message, wParam, lParam) | DLGC_WANTMESSAGE;
      return true;
    }
  }
  // Without an activate handler, Enter is left to the base class and so to the dialog manager.
  if (message == WM_KEYDOWN && wParam == VK_RETURN && activates) {
    int item = FocusedItem();
    // With no focused item, the lowest selected index is used; with neither, nothing is activated.
    if (item < 0 && SelectedCount() > 0) item = SelectedItems().front();
    if (item >= 0) OnItemActivate(item);
    result = 0;
    return true;
  }
  if (message == WM_SIZE && fillWidth_) {
    // The default handler runs first so the client width FillColumns reads is the new one.
    result = DefaultHandler(message, wParam, lParam);
    FillColumns();
    return true;
  }
  return TWinControl::HandleMessage(message, wParam, lParam, result);
}

bool TListView::Notify(const NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      // The list reads its answers back from this item, so the notification is written to in
      // place.
      auto& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
      // The picture is given only when the list asks for one; without a handler the answer is -1,
      // no picture.
      if ((item.mask & LVIF_IMAGE) != 0) item.iImage = OnGetItemImage ? OnGetItemImage(item.iItem) : -1;
      // When no text is asked for or the buffer has no room, only the picture answer is returned.
      if ((item.mask & LVIF_TEXT) == 0 || item.cchTextMax <= 0) {
        result = 0;
        return true;
      }
      const std::wstring text = TextToWide(OnGetItemText ? OnGetItemText(item.iItem, item.iSubItem) : std::string());
      // One character is kept for the terminator: with cchTextMax 5 and an 8-character text, 4
      // characters are copied and then the null.
      const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
      std::wmemcpy(item.pszText, text.data(), length);
      item.pszText[length] = L'\0';
      result = 0;
      return true;
    }
    case LVN_COLUMNCLICK: {
      const auto& click = reinterpret_cast<const NMLISTVIEW&>(header);
      if (OnColumnClick) OnColumnClick(click.iSubItem);
      result = 0;
      return true;
    }
    case LVN_ITEMACTIVATE: {
      const auto& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
      // A double click away from every item reports a negative index and activates nothing.
      if (OnItemActivate && activate.iItem >= 0) OnItemActivate(activate.iItem);
      result = 0;
      return true;
    }
    case LVN_KEYDOWN: {
      const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
      if (OnKeyDown) OnKeyDown(key.wVKey);
      result = 0;
      return true;
    }
    case LVN_BEGINDRAG:
      if (OnBeginDrag) OnBeginDrag();
      result = 0;
      return true;
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      // Only a change in the selected bit fires, so focus-only changes stay silent; an index of -1
      // stands for all items at once.
      if ((change.uChanged & LVIF_STATE) != 0 && ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0 &&
          OnSelectionChange)
        OnSelectionChange();
      result = 0;
      return true;
    }
    case LVN_ODSTATECHANGED: {
      const auto& change = reinterpret_cast<const NMLVODSTATECHANGE&>(header);
      // A range of owner-data items changing selection fires the event once for the whole range.
      if (((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0 && OnSelectionChange) OnSelectionChange();
      result = 0;
      return true;
    }
    default:
      // Codes not listed return false, so they are not marked as handled and no result is set.
      return false;
  }
}

}  // namespace vcl
