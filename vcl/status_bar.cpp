// See status_bar.h.
#include "vcl/status_bar.h"

#include <commctrl.h>

#include "vcl/form.h"

namespace vcl {

TStatusBar::TStatusBar(TWinControl& parent, const TStatusBarProps& props)
    : TWinControl(&parent, kNoTabOrder), panelWidths_(props.PanelWidths) {
  CreateChildWindow({.ClassName = STATUSCLASSNAMEA, .Style = SBARS_SIZEGRIP, .Id = props.Id, .Align = props.Align});
  SetParts();
}

void TStatusBar::SetParts() {
  // The panels by their right edges; -1 reaches the bar's end.
  std::vector<int> edges;
  int right = 0;
  for (size_t i = 0; i < panelWidths_.size(); ++i) {
    right += panelWidths_[i];
    edges.push_back(i + 1 == panelWidths_.size() ? -1 : OwnerForm().Scale()(right));
  }
  if (!edges.empty()) SendMessageA(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void TStatusBar::ScaleChanged() {
  TWinControl::ScaleChanged();
  SetParts();
}

std::string TStatusBar::PanelText(int panel) const {
  const LRESULT length = LOWORD(SendMessageA(Handle(), SB_GETTEXTLENGTHA, static_cast<WPARAM>(panel), 0));
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(Handle(), SB_GETTEXTA, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

void TStatusBar::SetPanelText(int panel, const std::string& text) {
  SendMessageA(Handle(), SB_SETTEXTA, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text.c_str()));
}

// The bar takes its height from its font and places itself along its parent's bottom edge.
void TStatusBar::AdjustSize() { SendMessageA(Handle(), WM_SIZE, 0, 0); }

}  // namespace vcl
