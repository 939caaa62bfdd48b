// See about_form.h. The version is the product version of the program's own version information,
// the one place it is written.
#include "product/vellamix/window/about_form.h"

#include <windows.h>

#include <string>
#include <vector>

#include "product/vellamix/window/about_form_layout.h"
#include "vcl/application.h"
#include "win/wide_text.h"

using namespace vcl;
using namespace win;

namespace window {

namespace {

// The version information's product version (its Russian, Windows-1251 block), in UTF-8, or ""
// without one.
std::string ProductVersion() {
  wchar_t program[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  DWORD unused = 0;
  const DWORD size = GetFileVersionInfoSizeW(program, &unused);
  if (size == 0) return {};
  std::vector<char> info(size);
  if (!GetFileVersionInfoW(program, 0, size, info.data())) return {};
  wchar_t* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\StringFileInfo\\041904E3\\ProductVersion", reinterpret_cast<void**>(&value),
                      &length) ||
      length == 0)
    return {};
  return WideToUtf8(value);
}

}  // namespace

TAboutForm::TAboutForm()
    : TForm("TAboutForm", kAboutFormLayout.Form),
      imgIcon(*this, kAboutFormLayout.imgIcon),
      laName(*this, kAboutFormLayout.laName),
      laVersion(*this, kAboutFormLayout.laVersion),
      laPublisher(*this, kAboutFormLayout.laPublisher),
      btnOK(*this, kAboutFormLayout.btnOK) {
  imgIcon.SetIcon(Application.Icon(Scale()(imgIcon.DesignBounds().Width)));  // the icon drawn for the DPI
  laVersion.SetCaption("Версия " + ProductVersion());
}

}  // namespace window
