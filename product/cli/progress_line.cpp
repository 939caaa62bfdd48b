// The progress line, redrawn only when the percentage changes.
#include "product/cli/progress_line.h"

#include <algorithm>

#include "product/cli/console_text.h"

namespace cli {

namespace {
// A longer label keeps only its last 60 characters after "...": a 75-character name is shown as
// "..." and its final 60, 63 characters in all.
constexpr size_t kLongestLabel = 60;  // longer names are shortened from the front
}

void TProgressLine::Begin(const std::string& label) {
  // The previous entry's line is erased first, which also resets shown_ and width_, so the new
  // label starts on a blank line.
  End();
  const std::string shown = Shown(label);
  label_ = shown.size() > kLongestLabel ? "..." + shown.substr(shown.size() - kLongestLabel) : shown;
}

void TProgressLine::End() {
  if (!enabled_ || shown_ < 0) return;
  // The blank is '\r', width_ spaces and '\r'. With width_ 20 it is 22 characters, covering all
  // that was drawn and leaving the cursor at the line's start.
  std::string blank(width_ + 2, ' ');
  blank.front() = '\r';
  blank.back() = '\r';
  WriteError(blank);
  shown_ = -1;
  width_ = 0;
}

void TProgressLine::Show(int32_t percent) {
  if (!enabled_ || percent == shown_) return;
  shown_ = percent;
  std::string line = label_ + "  " + std::to_string(percent) + "%";
  const size_t shown = line.size();
  // A line shorter than the widest one drawn for this entry is padded with spaces, so no
  // characters of the longer line stay visible after it.
  if (width_ > shown) line.append(width_ - shown, ' ');
  line.insert(line.begin(), '\r');
  WriteError(line);
  width_ = std::max(width_, shown);
}

}  // namespace cli
