// See about_form.h. The version is the product version of the program's own version information,
// the one place it is written.
#include "product/vellamix/window/about_form.h"

#include <windows.h>

#include <string>
#include <vector>

#include "product/vellamix/window/about_form_layout.h"
#include "vcl/application.h"

using namespace vcl;

namespace window {

namespace {

// The version information's product version (Russian, Windows-1251 block), or "" without one.
std::string ProductVersion() {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  DWORD unused = 0;
  const DWORD size = GetFileVersionInfoSizeA(program, &unused);
  if (size == 0) return {};
  std::vector<char> info(size);
  if (!GetFileVersionInfoA(program, 0, size, info.data())) return {};
  char* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(info.data(), "\\StringFileInfo\\041904E3\\ProductVersion", reinterpret_cast<void**>(&value),
                      &length) ||
      length == 0)
    return {};
  return value;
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
