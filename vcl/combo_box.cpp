// See combo_box.h. The window of a drop-down list is as high as the box with its list dropped.
#include "vcl/combo_box.h"

#include <vector>

#include "vcl/application_text.h"

namespace vcl {

namespace {

// Height of one item of the dropped list, used to size the list.
constexpr int kListItemHeight = 13;

}  // namespace

TComboBox::TComboBox(TWinControl& parent, const TComboBoxProps& props)
    : TWinControl(&parent, props.TabOrder), designItems_(props.Items) {
  TBounds dropped = props.Bounds;
  dropped.Height += props.DropDownCount * kListItemHeight + 2;
  CreateChildWindow({.ClassName = "COMBOBOX",
                     .Style = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                     .Bounds = dropped,
                     .Id = props.Id});
}

int TComboBox::Count() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0)); }

int TComboBox::Add(const std::string& text) {
  const std::wstring wide = TextToWide(text);
  return static_cast<int>(SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

std::string TComboBox::Items(int index) const {
  const LRESULT length = SendMessageW(Handle(), CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return {};
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
  SendMessageW(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  return WideToText(std::wstring_view(text.data(), static_cast<size_t>(length)));
}

int TComboBox::ItemIndex() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)); }

void TComboBox::SetItemIndex(int index) { SendMessageW(Handle(), CB_SETCURSEL, index, 0); }

void TComboBox::Loaded() {
  for (const char* item : designItems_) Add(item);
  TWinControl::Loaded();
}

}  // namespace vcl
