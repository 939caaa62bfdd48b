// See help_form.h.
#include "product/vellamix/window/help_form.h"

#include <windows.h>

#include "facts/product_facts.h"
#include "product/vellamix/window/help_form_layout.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

namespace window {

std::string HelpFilePath() {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string folder(program);
  folder.erase(folder.find_last_of('\\') + 1);
  return folder + kHelpFolder + "\\" + kHelpFileName;
}

namespace {

constexpr char kTextFontName[] = "Courier New";
constexpr int kTextFontHeight = -13;

HFONT TextFont() {
  return CreateFontA(kTextFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, kTextFontName);
}

}  // namespace

THelpForm::THelpForm()
    : TForm("THelpForm", HelpFormLayout.Form), font_(TextFont()), reText(*this, HelpFormLayout.reText) {
  OnClose = [this] { Close(); };  // hides the view; the archiver window shows it again
  SendMessageA(reText.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
}

void THelpForm::LoadFile(const std::string& path) {
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
    throw Exception("Файл справки «" + path + "» не найден. Установите справку программой установки Vellamix.");
  TFileStream help(path, TFileMode::fmOpenRead);
  reText.LoadFromStream(help);
  SendMessageA(reText.Handle(), EM_SETSEL, 0, 0);
  SendMessageA(reText.Handle(), EM_SCROLLCARET, 0, 0);
}

}  // namespace window
