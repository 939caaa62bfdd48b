// TProgressCount: bytes counted toward the number a piece of work expects (an entry's bytes packed
// by a writer, or expanded by a reader's caller), told to a progress handler as each new
// percentage; a handler that leaves -1 stops the work (Count raises).
#pragma once

#include <cstdint>

#include "codecs/common/progress_event.h"

namespace formats {

class TProgressCount {
 public:
  TProgressCount(const codecs::TShowProgressEvent& progress, int64_t expected) : progress_(progress), expected_(expected) {}
  // Counts bytes more.
  void Count(int64_t bytes);
  // Counts on from bytes (the work moved: data read again from its start, to be stored).
  void CountFrom(int64_t bytes) { counted_ = bytes; }
  // Bytes counted so far.
  int64_t Counted() const { return counted_; }

 private:
  const codecs::TShowProgressEvent& progress_;  // told of each new percentage; may be empty; outlives the count
  int64_t expected_;                            // the bytes the work expects
  int64_t counted_ = 0;                         // bytes counted so far
  int32_t told_ = -2;                           // the percentage told last
};

}  // namespace formats
