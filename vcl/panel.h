// TPanel: a container with an optional one-pixel lowered outer bevel and a caption drawn on one
// line, vertically centred, aligned left, centred or right. It is opaque in the button face
// colour and may hold other controls.
#pragma once

#include "vcl/win_control.h"

namespace vcl {

enum class TBevelCut { bvNone, bvLowered };
enum class TAlignment { taLeftJustify, taCenter, taRightJustify };

struct TPanelProps {
  int Id = 0;
  TBounds Bounds;
  const char* Caption = "";
  int TabOrder = kNoTabOrder;
  TBevelCut BevelOuter = TBevelCut::bvNone;
  TAlignment Alignment = TAlignment::taCenter;
  bool Visible = true;
};

class TPanel : public TWinControl {
 public:
  TPanel(TWinControl& parent, const TPanelProps& props);

  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void Paint(HDC dc);

  TBevelCut bevelOuter_;  // the frame drawn around the panel
  TAlignment alignment_;  // where the caption goes
};

}  // namespace vcl
