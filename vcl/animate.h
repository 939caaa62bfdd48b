// TAnimate: plays a clip (an AVI resource of the program) in a loop. Without the timer option
// the system's animation control plays the clip on a thread of its own, so it keeps moving while
// the thread that made it is busy and dispatches no messages.
#pragma once

#include "vcl/win_control.h"

namespace vcl {

struct TAnimateProps {
  int Id = 0;
  TBounds Bounds;
  const char* ResourceName = "";  // the clip, resource type "AVI": a name, or a MAKEINTRESOURCEA number
  int StartFrame = 0;
  int StopFrame = -1;             // last frame played; -1 for the clip's last frame
};

class TAnimate : public TWinControl {
 public:
  // Raises an error naming the clip ("Cannot open AVI #5") when it cannot be opened.
  TAnimate(TWinControl& parent, const TAnimateProps& props);

  bool Active() const { return active_; }
  // Starts the looping playback, or stops it at the current frame.
  void SetActive(bool active);

 private:
  int startFrame_;  // first frame of the loop
  int stopFrame_;   // last frame of the loop, or -1
  bool active_ = false;
};

}  // namespace vcl
