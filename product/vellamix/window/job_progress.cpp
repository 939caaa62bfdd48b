// See job_progress.h.
#include "product/vellamix/window/job_progress.h"

#include <algorithm>

namespace {
constexpr int kWhole = 100;
}

void TJobProgress::SetPlan(TJobPlan plan) {
  std::lock_guard<std::mutex> lock(mutex_);
  plan_ = std::move(plan);
  done_ = current_ = 0;
  shown_.Percent = 0;
  total_ = 0;
  for (const auto& [name, bytes] : plan_) total_ += bytes;
}

void TJobProgress::EntryBegun(const std::string& label) {
  ThrowIfCancelled();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ += current_;
    const auto planned = plan_.find(label);
    current_ = planned != plan_.end() ? planned->second : 0;
    shown_.Entry = label;
    if (total_ > 0) shown_.Percent = static_cast<int>(std::min<int64_t>(done_ * kWhole / total_, kWhole));
  }
  Changed();
}

void TJobProgress::EntryProgress(int32_t& percent) {
  ThrowIfCancelled();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (total_ > 0) {
      const int64_t done = done_ + current_ * std::clamp(percent, 0, kWhole) / kWhole;
      shown_.Percent = static_cast<int>(std::min<int64_t>(done * kWhole / total_, kWhole));
    }
  }
  Changed();
}

TJobProgress::TSnapshot TJobProgress::Snapshot() {
  notified_ = false;
  std::lock_guard<std::mutex> lock(mutex_);
  return shown_;
}

void TJobProgress::Changed() {
  if (!notified_.exchange(true)) PostMessageA(notify_, kJobProgressChanged, 0, 0);
}

void TJobProgress::ThrowIfCancelled() const {
  if (cancelled_) throw EJobCancelled();
}
