// See notebook.h. Pages fill the notebook's client area and lie on top of each other; only the
// current one is visible, so dialog navigation and access keys reach only its controls.
#include "vcl/notebook.h"

#include "vcl/control_class.h"

namespace vcl {

TPage::TPage(TWinControl& notebook, const std::string& caption, bool visible) : TWinControl(&notebook, 0) {
  // The notebook has no border: its client area is its whole design size.
  const TBounds area = notebook.DesignBounds();
  CreateChildWindow({.ClassName = ControlClass("TPage"),
                     .ExStyle = WS_EX_CONTROLPARENT,
                     .Bounds = {0, 0, area.Width, area.Height},
                     .Caption = caption,
                     .Visible = visible});
}

TNotebook::TNotebook(TWinControl& parent, const TNotebookProps& props)
    : TWinControl(&parent, props.TabOrder), pageIndex_(props.PageIndex) {
  CreateChildWindow({.ClassName = ControlClass("TNotebook"),
                     .ExStyle = WS_EX_CONTROLPARENT,
                     .Bounds = props.Bounds,
                     .Id = props.Id});
  for (size_t index = 0; index < props.Pages.size(); ++index) {
    pages_.push_back(std::make_unique<TPage>(*this, props.Pages[index], static_cast<int>(index) == pageIndex_));
  }
}

void TNotebook::SetPageIndex(int index) {
  if (index == pageIndex_ || index < 0 || index >= PageCount()) return;
  Pages(index).Show();
  Pages(pageIndex_).Hide();
  pageIndex_ = index;
  if (OnPageChanged) OnPageChanged();
}

}  // namespace vcl
