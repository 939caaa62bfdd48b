// See extract_form.h.
#include "product/vellamix/window/extract_form.h"

#include "product/vellamix/window/extract_form_layout.h"
#include "vcl/application.h"
#include "vcl/browse_for_folder.h"

using namespace vcl;

namespace window {

TExtractForm::TExtractForm(const std::string& folder, int selectedCount)
    : TForm("TExtractForm", kExtractFormLayout.Form),
      laPrompt(*this, kExtractFormLayout.laPrompt),
      edFolder(*this, kExtractFormLayout.edFolder),
      btnBrowse(*this, kExtractFormLayout.btnBrowse),
      rbAll(*this, kExtractFormLayout.rbAll),
      rbSelected(*this, kExtractFormLayout.rbSelected),
      btnOK(*this, kExtractFormLayout.btnOK),
      btnCancel(*this, kExtractFormLayout.btnCancel) {
  // The label's access key moves the focus to the folder field.
  laPrompt.SetFocusControl(edFolder);
  edFolder.SetText(folder);
  rbSelected.SetCaption("В&ыделенные файлы (" + std::to_string(selectedCount) + ")");
  // With nothing selected, the Selected option is disabled and All is checked instead; otherwise
  // Selected is the default.
  rbSelected.SetEnabled(selectedCount > 0);
  rbSelected.SetChecked(selectedCount > 0);
  rbAll.SetChecked(selectedCount == 0);
  btnBrowse.OnClick = [this] { btnBrowseClick(); };
  btnOK.OnClick = [this] { btnOKClick(); };
}

void TExtractForm::btnBrowseClick() {
  std::string chosen;
  // The folder dialog starts from no path, and the field changes only when the user confirms a
  // folder.
  if (BrowseForFolder(Handle(), "Выберите папку, в которую распаковать файлы:", L"", chosen)) edFolder.SetText(chosen);
}

void TExtractForm::btnOKClick() {
  folder_ = edFolder.Text();
  // An empty folder or one made only of spaces counts as missing; ModalResult is reset to mrNone
  // so that the box stays open for the user to correct it.
  if (folder_.find_first_not_of(' ') == std::string::npos) {
    ModalResult = mrNone;
    Application.ShowMessageBox("Укажите папку, в которую распаковать файлы.", MB_OK | MB_ICONWARNING);
    edFolder.SetFocus();
    return;
  }
  // The choice of selected files is stored only after the folder has passed the check.
  selectedOnly_ = rbSelected.Checked();
}

}  // namespace window
