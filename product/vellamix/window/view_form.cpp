// See view_form.h.
#include "product/vellamix/window/view_form.h"

#include <windows.h>
#include <richedit.h>

#include <algorithm>

#include "facts/product_facts.h"
#include "product/vellamix/window/view_form_layout.h"
#include "rtl/stream.h"

using namespace vcl;
using namespace rtl;

namespace window {

namespace {

constexpr wchar_t kTextFontName[] = L"Courier New";
// Negative, so it gives the characters' height rather than the cell's; TextFont scales it to the
// form's DPI.
constexpr int kTextFontHeight = -13;
// The most characters the view holds (its own limit is 32 KB).
constexpr LPARAM kTextLimit = 0x7FFFFFFE;

// The text's font at the form's DPI.
HFONT TextFont(const vcl::TDpiScale& scale) {
  // RUSSIAN_CHARSET with a fixed-pitch modern family asks for the Cyrillic glyphs of that face.
  return CreateFontW(scale(kTextFontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, kTextFontName);
}

}  // namespace

TViewForm::TViewForm() : TForm("TViewForm", kViewFormLayout.Form), font_(TextFont(Scale())), reText(*this, kViewFormLayout.reText) {
  OnClose = [this] { Close(); };  // hides the view; F3 shows it again
  // A DPI change makes a new font at the new scale and hands it to the view with a redraw (TRUE).
  OnScaleChange = [this] {
    font_.Reset(TextFont(Scale()));
    SendMessageW(reText.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
  };
  // FALSE: no redraw while the form is still being built.
  SendMessageW(reText.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  // EM_EXLIMITTEXT lifts the view's default limit, so a large entry is not cut short.
  SendMessageW(reText.Handle(), EM_EXLIMITTEXT, 0, kTextLimit);
}

void TViewForm::ShowEntry(const std::string& name, std::string data) {
  std::replace(data.begin(), data.end(), '\0', ' ');
  TMemoryStream text;
  // An empty entry writes nothing, and the empty stream clears the text of the entry viewed
  // before.
  if (!data.empty()) text.Write(data.data(), static_cast<int32_t>(data.size()));
  text.SetPosition(0);
  reText.LoadTextFromStream(text);
  // Caret and scroll go back to the start, so each entry opens at its first line and not where the
  // previous one was left.
  SendMessageW(reText.Handle(), EM_SETSEL, 0, 0);
  SendMessageW(reText.Handle(), EM_SCROLLCARET, 0, 0);
  // Keeps the part after the last backslash: "docs\\a.txt" gives "a.txt"; with no backslash npos +
  // 1 wraps to 0 and the whole name stays.
  SetCaption(name.substr(name.find_last_of('\\') + 1) + " - Просмотр - " + kProductDisplayName);
}

}  // namespace window
