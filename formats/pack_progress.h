// TPackProgress: a writer's count of the bytes it has packed of an entry, told to the caller's
// progress handler as each new percentage of the bytes expected; a handler that leaves -1 stops
// the work (Count raises).
#pragma once

#include <cstdint>

#include "codecs/common/progress_event.h"

namespace formats {

class TPackProgress {
 public:
  TPackProgress(const codecs::TShowProgressEvent& progress, int64_t expected) : progress_(progress), expected_(expected) {}
  // Counts bytes more read.
  void Count(int64_t bytes);
  // Counts from the start again (the data is read again, to be stored).
  void Restart() { counted_ = 0; }

 private:
  const codecs::TShowProgressEvent& progress_;  // told of each new percentage; may be empty
  int64_t expected_;                            // the bytes the entry holds
  int64_t counted_ = 0;                         // bytes read so far
  int32_t told_ = -2;                           // the percentage told last
};

}  // namespace formats
