// See list_box.h.
#include "vcl/list_box.h"

#include "vcl/application_text.h"

namespace vcl {

// The design items are only kept here; Loaded adds them once the control is fully set up.
TListBox::TListBox(TWinControl& parent, const TListBoxProps& props)
    : TWinControl(&parent, props.TabOrder), itemHeight_(props.ItemHeight), designItems_(props.Items) {
  // Any style other than lbOwnerDrawVariable gives a fixed-height list.
  const DWORD drawStyle =
      props.Style == TListBoxStyle::lbOwnerDrawVariable ? LBS_OWNERDRAWVARIABLE : LBS_OWNERDRAWFIXED;
  // LBS_HASSTRINGS makes the list keep the texts that Items reads back; LBS_NOINTEGRALHEIGHT keeps
  // the given height instead of rounding it to whole items.
  CreateChildWindow({.ClassName = "LISTBOX",
                     .Style = drawStyle | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                     .ExStyle = WS_EX_CLIENTEDGE,
                     .Bounds = props.Bounds,
                     .Id = props.Id});
  // A fixed list measures its items while its window is made, before this object can answer.
  if (props.Style == TListBoxStyle::lbOwnerDrawFixed) SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, itemHeight_);
}

int TListBox::Count() const { return static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0)); }

std::string TListBox::Items(int index) const {
  const LRESULT length = SendMessageW(Handle(), LB_GETTEXTLEN, index, 0);
  // An index out of range answers LB_ERR, which gives an empty string.
  if (length == LB_ERR) return {};
  // One extra character holds the terminator LB_GETTEXT writes; only length characters are
  // converted.
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
  SendMessageW(Handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  return WideToText(std::wstring_view(text.data(), static_cast<size_t>(length)));
}

int TListBox::Add(const std::string& text) {
  const std::wstring wide = TextToWide(text);
  // Returns the position the list gave the item, or the list's negative error value unchanged.
  return static_cast<int>(SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

void TListBox::Clear() { SendMessageW(Handle(), LB_RESETCONTENT, 0, 0); }

int TListBox::ItemIndex() const { return static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0)); }

void TListBox::SetItemIndex(int index) { SendMessageW(Handle(), LB_SETCURSEL, index, 0); }

RECT TListBox::ItemRect(int index) const {
  RECT rect{};
  SendMessageW(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

void TListBox::MeasureItem(MEASUREITEMSTRUCT& item) {
  // The handler starts from the design height, so one that leaves height alone gives every item
  // ItemHeight, 13 by default.
  int height = itemHeight_;
  if (OnMeasureItem) OnMeasureItem(static_cast<int>(item.itemID), height);
  item.itemHeight = static_cast<UINT>(height);
}

void TListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  const int index = static_cast<int>(item.itemID);
  // An itemID of -1 comes when the list has no items, for example when only its focus is drawn;
  // such an item is never shown as selected.
  const bool selected = index >= 0 && (item.itemState & ODS_SELECTED) != 0;
  {
    // The canvas lives in its own scope, so it is finished with the device context before the
    // focus rectangle is drawn there.
    TCanvas canvas(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW),
                   GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    if (index >= 0) {
      DrawItemContent(index, canvas, item.rcItem, item.itemState);
    } else {
      canvas.FillRect(item.rcItem);
    }
  }
  // DrawFocusRect inverts pixels, so it goes last, over whatever the content drew.
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
}

void TListBox::DrawItemContent(int index, TCanvas& canvas, const RECT& rect, UINT state) {
  if (OnDrawItem) {
    OnDrawItem(index, canvas, rect, state);
    return;
  }
  // Without a handler the background is filled in the state's colour before the text is written.
  canvas.FillRect(rect);
  canvas.TextOut(rect.left + 2, rect.top, Items(index));
}

void TListBox::Loaded() {
  // Design items go in before the base class's Loaded runs.
  for (const char* item : designItems_) Add(item);
  TWinControl::Loaded();
}

}  // namespace vcl
