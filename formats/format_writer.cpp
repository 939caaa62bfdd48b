// What every format's writer shares: Add as the three steps of a new entry on the writer's thread,
// the exact comparison of names, and the count of bytes as percentages.
#include <algorithm>

#include "formats/archive_format.h"
#include "formats/progress_count.h"
#include "rtl/exception.h"

namespace formats {

void TFormatWriter::Add(const TNewEntry& entry, rtl::TStream* data) {
  const int64_t size = data == nullptr ? 0 : data->Size() - data->Position();
  BeginEntry(entry, size);
  try {
    EndEntry(PackData(entry, data, dest_, nullptr));
  } catch (...) {
    AbandonEntry();
    throw;
  }
}

int CompareNamesExactly(const std::string& a, const std::string& b) { return a.compare(b); }

void TProgressCount::Count(int64_t bytes) {
  counted_ += bytes;
  if (!progress_) return;
  int32_t percent = expected_ <= 0 ? 100 : static_cast<int32_t>(std::min<int64_t>(100, counted_ * 100 / expected_));
  if (percent == told_) return;
  told_ = percent;
  progress_(percent);
  if (percent == -1) throw rtl::Exception("the work was cancelled");
}

}  // namespace formats
