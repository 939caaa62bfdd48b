// TExtractForm: asks where to extract to (a folder, typed or chosen with the folder dialog) and
// what: every entry, or the selected ones when there are any (then they are the first choice).
// OK with no folder says so and keeps the form open.
#pragma once

#include <string>

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/radio_button.h"

namespace window {

class TExtractForm : public vcl::TForm {
 public:
  // folder is the folder offered; selectedCount the entries selected in the list.
  TExtractForm(const std::string& folder, int selectedCount);

  vcl::TLabel laPrompt;
  vcl::TEdit edFolder;
  vcl::TButton btnBrowse;
  vcl::TRadioButton rbAll;
  vcl::TRadioButton rbSelected;
  vcl::TButton btnOK;
  vcl::TButton btnCancel;

  // The answers, once OK has accepted them.
  const std::string& Folder() const { return folder_; }
  bool SelectedOnly() const { return selectedOnly_; }

  void btnBrowseClick();
  void btnOKClick();

 private:
  std::string folder_;        // the folder accepted by OK
  bool selectedOnly_ = false;  // only the selected entries
};

}  // namespace window
