// TProgressStream: a stream over another that counts the bytes read from it or written to it and
// tells a progress handler each new percentage of the bytes expected; a handler that leaves -1
// stops the work (the read or write raises). The inner stream stands at its start when the
// wrapper is made; moves pass through to it and the count goes on from the new position, so that
// a packer that reads a file again (to store it) is told of it afresh.
#pragma once

#include <cstdint>
#include <utility>

#include "codecs/common/progress_event.h"
#include "formats/progress_count.h"
#include "rtl/stream.h"

namespace cli {

class TProgressStream : public rtl::TStream {
 public:
  TProgressStream(rtl::TStream& inner, int64_t expected, codecs::TShowProgressEvent progress)
      : inner_(inner), progress_(std::move(progress)), count_(progress_, expected) {}

  int32_t Read(void* buffer, int32_t count) override {
    const int32_t n = inner_.Read(buffer, count);
    count_.Count(n > 0 ? n : 0);
    return n;
  }
  int32_t Write(const void* buffer, int32_t count) override {
    inner_.WriteBuffer(buffer, count);
    count_.Count(count);
    return count;
  }
  int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override {
    if (origin == rtl::TSeekOrigin::soCurrent && offset == 0) return count_.Counted();
    const int64_t position = inner_.Seek(offset, origin);
    if (origin != rtl::TSeekOrigin::soEnd) count_.CountFrom(position);
    return position;
  }

 private:
  rtl::TStream& inner_;                  // the stream read or written
  codecs::TShowProgressEvent progress_;  // told of each new percentage
  formats::TProgressCount count_;        // the bytes through so far (from the last position set)
};

}  // namespace cli
