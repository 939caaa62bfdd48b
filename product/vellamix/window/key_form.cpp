// See key_form.h.
#include "product/vellamix/window/key_form.h"

#include "product/cli/command_line.h"
#include "product/vellamix/window/key_form_layout.h"
#include "vcl/application.h"

using namespace cli;
using namespace vcl;

namespace window {

// Trims spaces at both ends before ParseKey: for "  0x1F  " start is 2 and the last non-space is
// 5, so the length is 5 - 2 + 1 = 4 and "0x1F" is parsed; empty or all-space text gives none at
// once.
std::optional<int32_t> ParseArchiveKey(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  try {
    const int32_t key = ParseKey(text.substr(start, text.find_last_not_of(' ') - start + 1));
    // Zero is refused even though it parses, as is any text ParseKey rejects with EUsageError.
    if (key != 0) return key;
  } catch (const EUsageError&) {
    // no key: the text is refused below
  }
  return std::nullopt;
}

TKeyForm::TKeyForm(const std::string& archiveName)
    : TForm("TKeyForm", kKeyFormLayout.Form),
      laPrompt(*this, kKeyFormLayout.laPrompt),
      edKey(*this, kKeyFormLayout.edKey),
      btnOK(*this, kKeyFormLayout.btnOK),
      btnCancel(*this, kKeyFormLayout.btnCancel) {
  laPrompt.SetCaption("Архив «" + archiveName + "» содержит закрытые файлы.\r\nВведите ключ архива:");
  btnOK.OnClick = [this] { btnOKClick(); };
}

void TKeyForm::btnOKClick() {
  const std::optional<int32_t> key = ParseArchiveKey(edKey.Text());
  if (!key) {
    // mrNone keeps the modal form open although OK carries mrOk in its layout.
    ModalResult = mrNone;
    Application.ShowMessageBox("Ключ — это целое число от -2147483648 до 2147483647, не равное нулю, или 0x и до "
                               "восьми шестнадцатеричных цифр.",
                               MB_OK | MB_ICONWARNING);
    edKey.SetFocus();
    return;
  }
  // key_ is set only here, so Key() keeps 0 unless OK has accepted a key.
  key_ = *key;
}

}  // namespace window
