// The screen cursor: while it is the busy cursor, every form of the program shows the hourglass,
// whichever control the mouse is over; the default cursor gives each window its own again.
#pragma once

namespace vcl {

enum class TCursor { crDefault, crHourGlass };

class TScreen {
 public:
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

 private:
  TCursor cursor_ = TCursor::crDefault;  // the cursor shown over the program's windows
};

extern TScreen Screen;

}  // namespace vcl
