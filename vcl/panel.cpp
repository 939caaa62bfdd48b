// See panel.h.
#include "vcl/panel.h"

#include "vcl/application_text.h"
#include "vcl/control_class.h"
#include "vcl/form.h"

namespace vcl {

TPanel::TPanel(TWinControl& parent, const TPanelProps& props)
    : TWinControl(&parent, props.TabOrder), bevelOuter_(props.BevelOuter), alignment_(props.Alignment) {
  CreateChildWindow({.ClassName = ControlClass("TPanel"),
                     .Style = WS_CLIPCHILDREN,
                     .ExStyle = WS_EX_CONTROLPARENT,
                     .Bounds = props.Bounds,
                     .Caption = props.Caption,
                     .Id = props.Id,
                     .Visible = props.Visible});
}

bool TPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The caption is drawn by Paint, so a new text invalidates the whole panel before the base class
  // stores it; the repaint follows later.
  if (message == WM_SETTEXT) InvalidateRect(Handle(), nullptr, TRUE);
  if (message != WM_PAINT) return TWinControl::HandleMessage(message, wParam, lParam, result);
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint validate the update region; setting result to 0 and returning true
  // marks WM_PAINT as handled.
  HDC dc = BeginPaint(Handle(), &paint);
  Paint(dc);
  EndPaint(Handle(), &paint);
  result = 0;
  return true;
}

void TPanel::Paint(HDC dc) {
  RECT rect;
  GetClientRect(Handle(), &rect);
  // The whole client area is filled first, so the panel is opaque in the button face colour.
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  if (bevelOuter_ == TBevelCut::bvLowered) {
    DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    // The bevel is one pixel wide, so shrinking the rectangle by one keeps the caption inside it.
    InflateRect(&rect, -1, -1);
  }
  const std::string caption = Caption();
  if (caption.empty()) return;
  // The table is indexed by TAlignment's order: taLeftJustify 0 gives DT_LEFT, taCenter 1 gives
  // DT_CENTER, taRightJustify 2 gives DT_RIGHT.
  static constexpr UINT kAlignments[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  // The form's font is selected for the caption, and the DC's previous font is put back after
  // drawing.
  HGDIOBJ oldFont = SelectObject(dc, OwnerForm().Font());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  // DT_VCENTER takes effect only together with DT_SINGLELINE; a length of -1 makes DrawTextW read
  // up to the terminator.
  DrawTextW(dc, TextToWide(caption).c_str(), -1, &rect,
            DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | kAlignments[static_cast<int>(alignment_)]);
  SelectObject(dc, oldFont);
}

}  // namespace vcl
