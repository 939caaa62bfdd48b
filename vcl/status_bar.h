// TStatusBar: the status line along the bottom of a form, in panels of fixed widths (the last
// panel takes the rest of the width), with a size grip in its corner.
#pragma once

#include <string>
#include <vector>

#include "vcl/win_control.h"

namespace vcl {

struct TStatusBarProps {
  int Id = 0;
  TAlign Align = TAlign::alBottom;
  std::vector<int> PanelWidths;  // design pixels, left to right; the last panel reaches the right edge
};

class TStatusBar : public TWinControl {
 public:
  TStatusBar(TWinControl& parent, const TStatusBarProps& props);

  std::string PanelText(int panel) const;
  void SetPanelText(int panel, const std::string& text);

  void ScaleChanged() override;

 protected:
  void AdjustSize() override;

 private:
  // Divides the bar into its panels at the form's scale.
  void SetParts();

  std::vector<int> panelWidths_;  // the panels' widths as laid out, in design pixels
};

}  // namespace vcl
