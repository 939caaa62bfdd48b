// See screen_cursor.h. Forms answer WM_SETCURSOR with the hourglass while it is set; setting it
// also shows it at once, since a busy thread dispatches no messages.
#include "vcl/screen_cursor.h"

#include <windows.h>

namespace vcl {

TScreen Screen;

void TScreen::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  ::SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(cursor == TCursor::crHourGlass ? IDC_WAIT : IDC_ARROW)));
}

}  // namespace vcl
