// See drop_source.h.
#include "product/vellamix/window/drop_source.h"

#include <windows.h>

#include "win/com_object.h"

using namespace win;

namespace window {

namespace {

class TEntryDropSource final : public TComObject<IDropSource> {
 public:
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
    // Cancelling is checked first, so Esc or the right button wins even in the same call in which
    // the left button was let go.
    if (escapePressed || (keyState & MK_RBUTTON) != 0) return DRAGDROP_S_CANCEL;
    // With the left button released the drag drops on the current target; otherwise S_OK keeps it
    // going.
    if ((keyState & MK_LBUTTON) == 0) return DRAGDROP_S_DROP;
    return S_OK;
  }
  // The system shows its standard cursor for each effect.
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

}  // namespace

TComPtr<IDropSource> NewEntryDropSource() {
  TComPtr<IDropSource> source;
  *source.Put() = new TEntryDropSource;
  return source;
}

}  // namespace window
