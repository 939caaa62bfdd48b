// TPropertiesForm: the properties box: a list of fields and their values (entry_properties.h) and
// OK. Its caption names what it describes.
#pragma once

#include <string>
#include <vector>

#include "product/vellamix/window/entry_properties.h"
#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/list_view.h"

namespace window {

class TPropertiesForm : public vcl::TForm {
 public:
  TPropertiesForm(const std::string& caption, std::vector<TPropertyRow> rows);

  vcl::TListView lvFields;
  vcl::TButton btnOK;

 private:
  std::vector<TPropertyRow> rows_;  // what the list shows, in its order
};

}  // namespace window
