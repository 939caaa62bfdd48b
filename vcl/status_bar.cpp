// See status_bar.h.
#include "vcl/status_bar.h"

#include <commctrl.h>

#include "vcl/application_text.h"
#include "vcl/form.h"

namespace vcl {

TStatusBar::TStatusBar(TWinControl& parent, const TStatusBarProps& props)
    : TWinControl(&parent, kNoTabOrder), panelWidths_(props.PanelWidths) {
  // No bounds are given: the bar takes its size and place from its parent, and SBARS_SIZEGRIP
  // draws the grip.
  CreateChildWindow({.ClassName = "msctls_statusbar32", .Style = SBARS_SIZEGRIP, .Id = props.Id, .Align = props.Align});
  SetParts();
}

void TStatusBar::SetParts() {
  // The panels by their right edges; -1 reaches the bar's end.
  std::vector<int> edges;
  int right = 0;
  // Right edges accumulate in design pixels before scaling: widths {100, 200, 50} at scale 1.5
  // give edges {150, 450, -1}, so the last width is never used.
  for (size_t i = 0; i < panelWidths_.size(); ++i) {
    right += panelWidths_[i];
    edges.push_back(i + 1 == panelWidths_.size() ? -1 : OwnerForm().Scale()(right));
  }
  // With no widths no message is sent, and the bar keeps a single part.
  if (!edges.empty()) SendMessageW(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void TStatusBar::ScaleChanged() {
  TWinControl::ScaleChanged();
  // The parts are recomputed from the design widths at the form's new scale.
  SetParts();
}

std::string TStatusBar::PanelText(int panel) const {
  // The low word of the reply is the text length; the high word holds the drawing type.
  const LRESULT length = LOWORD(SendMessageW(Handle(), SB_GETTEXTLENGTHW, static_cast<WPARAM>(panel), 0));
  // The buffer has one extra character for the terminator that SB_GETTEXTW writes, which resize
  // then drops.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(Handle(), SB_GETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return WideToText(text);
}

void TStatusBar::SetPanelText(int panel, const std::string& text) {
  const std::wstring wide = TextToWide(text);
  SendMessageW(Handle(), SB_SETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(wide.c_str()));
}

// The bar takes its height from its font and places itself along its parent's bottom edge.
void TStatusBar::AdjustSize() { SendMessageW(Handle(), WM_SIZE, 0, 0); }

}  // namespace vcl
