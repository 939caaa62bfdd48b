// TProgressStream: a stream over another that counts the bytes read from it or written to it and
// tells a progress handler each new percentage of the bytes expected; a handler that leaves -1
// stops the work (the read or write raises). The inner stream stands at its start when the
// wrapper is made; moves pass through to it and the count goes on from the new position, so that
// a packer that reads a file again (to store it) is told of it afresh.
#pragma once

#include <algorithm>
#include <cstdint>

#include "codecs/common/progress_event.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

namespace cli {

class TProgressStream : public rtl::TStream {
 public:
  TProgressStream(rtl::TStream& inner, int64_t expected, codecs::TShowProgressEvent progress)
      : inner_(inner), expected_(expected), progress_(std::move(progress)) {}

  int32_t Read(void* buffer, int32_t count) override {
    const int32_t n = inner_.Read(buffer, count);
    Count(n > 0 ? n : 0);
    return n;
  }
  int32_t Write(const void* buffer, int32_t count) override {
    inner_.WriteBuffer(buffer, count);
    Count(count);
    return count;
  }
  int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override {
    if (origin == rtl::TSeekOrigin::soCurrent && offset == 0) return counted_;
    const int64_t position = inner_.Seek(offset, origin);
    if (origin != rtl::TSeekOrigin::soEnd) counted_ = position;
    return position;
  }

 private:
  void Count(int64_t bytes) {
    counted_ += bytes;
    if (!progress_) return;
    int32_t percent = expected_ <= 0 ? 100 : static_cast<int32_t>(std::min<int64_t>(100, counted_ * 100 / expected_));
    if (percent == told_) return;
    told_ = percent;
    progress_(percent);
    if (percent == -1) throw rtl::Exception("the work was cancelled");
  }

  rtl::TStream& inner_;               // the stream read or written
  int64_t expected_;             // the bytes the work is expected to read or write
  codecs::TShowProgressEvent progress_;  // told of each new percentage
  int64_t counted_ = 0;          // bytes through so far (from the last position set)
  int32_t told_ = -2;            // the percentage told last
};

}  // namespace cli
