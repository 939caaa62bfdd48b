// TArchiveForm at another DPI: the form and its controls lay themselves out again (vcl); the
// pictures of the entry list are the window's own to remake.
#include "product/vellamix/window/archive_form.h"

namespace window {

void TArchiveForm::FormScaleChange() {
  icons_ = TShellIcons(vcl::SystemMetricForDpi(SM_CXSMICON, Scale().Dpi));
  lvEntries.SetSmallImages(icons_.List());
  lvEntries.Invalidate();
}

}  // namespace window
