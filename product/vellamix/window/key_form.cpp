// See key_form.h.
#include "product/vellamix/window/key_form.h"

#include <cerrno>
#include <cstdlib>

#include "product/vellamix/window/key_form_layout.h"
#include "vcl/application.h"

namespace {
constexpr long long kLowestKey = INT32_MIN;
constexpr long long kHighestKey = UINT32_MAX;
}  // namespace

std::optional<int32_t> ParseArchiveKey(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  const size_t end = text.find_last_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  const std::string digits = text.substr(start, end - start + 1);
  for (size_t i = 0; i < digits.size(); ++i)
    if (!(digits[i] >= '0' && digits[i] <= '9') && !(i == 0 && digits[i] == '-')) return std::nullopt;
  errno = 0;
  char* stop = nullptr;
  const long long value = std::strtoll(digits.c_str(), &stop, 10);
  if (errno != 0 || *stop != '\0' || value < kLowestKey || value > kHighestKey || value == 0) return std::nullopt;
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

TKeyForm::TKeyForm(const std::string& archiveName)
    : TForm("TKeyForm", KeyFormLayout.Form),
      laPrompt(*this, KeyFormLayout.laPrompt),
      edKey(*this, KeyFormLayout.edKey),
      btnOK(*this, KeyFormLayout.btnOK),
      btnCancel(*this, KeyFormLayout.btnCancel) {
  laPrompt.SetCaption("Архив «" + archiveName + "» содержит закрытые файлы.\r\nВведите ключ архива:");
  btnOK.OnClick = [this] { btnOKClick(); };
}

void TKeyForm::btnOKClick() {
  const std::optional<int32_t> key = ParseArchiveKey(edKey.Text());
  if (!key) {
    ModalResult = mrNone;
    Application.ShowMessageBox("Ключ — это целое число от -2147483648 до 4294967295, не равное нулю.",
                               MB_OK | MB_ICONWARNING);
    edKey.SetFocus();
    return;
  }
  key_ = *key;
}
