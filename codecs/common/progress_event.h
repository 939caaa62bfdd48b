// The progress event of a codec run: how far the run has read its input, in percent.
#pragma once

#include <cstdint>
#include <functional>

namespace codecs {

// Progress of a codec run in percent; a handler that leaves -1 cancels the run.
using TShowProgressEvent = std::function<void(int32_t& percentageDone)>;

// Whole-number percentage of done in total, exact for large totals without overflow.
int32_t ProgressPercent(int32_t done, int32_t total);

}  // namespace codecs
