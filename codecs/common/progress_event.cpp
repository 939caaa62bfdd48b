// The percentage a progress event reports.
#include "codecs/common/progress_event.h"

namespace codecs {

namespace {

constexpr int32_t kLargeProgressTotal = 100000;  // above it, divide the total first

}  // namespace

int32_t ProgressPercent(int32_t done, int32_t total) {
  if (total > kLargeProgressTotal) return done / (total / 100);
  return static_cast<int32_t>((static_cast<int64_t>(done) * 100) / total);
}

}  // namespace codecs
