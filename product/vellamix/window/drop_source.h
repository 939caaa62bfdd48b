// The drop source of a drag of entries out of the window: the left button let go drops, Esc or
// the right button pressed cancels, and the cursors are the system's.
#pragma once

#include <oleidl.h>

#include "win/com_ptr.h"

namespace window {

// A new drop source, with the caller's one reference.
win::TComPtr<IDropSource> NewEntryDropSource();

}  // namespace window
