// See properties_form.h.
#include "product/vellamix/window/properties_form.h"

#include <utility>

#include "product/vellamix/window/properties_form_layout.h"

using namespace vcl;

namespace window {

TPropertiesForm::TPropertiesForm(const std::string& caption, std::vector<TPropertyRow> rows)
    : TForm("TPropertiesForm", kPropertiesFormLayout.Form),
      lvFields(*this, kPropertiesFormLayout.lvFields),
      btnOK(*this, kPropertiesFormLayout.btnOK),
      rows_(std::move(rows)) {
  SetCaption(caption);
  // The list asks for text by item and column: column 0 gives the field, any other column its
  // value, and an index out of range gives "".
  lvFields.OnGetItemText = [this](int item, int column) {
    if (item < 0 || item >= static_cast<int>(rows_.size())) return std::string();
    return column == 0 ? rows_[item].first : rows_[item].second;
  };
  // The count is set after the callback so the list asks only for rows that exist.
  lvFields.SetItemCount(static_cast<int>(rows_.size()));
}

}  // namespace window
