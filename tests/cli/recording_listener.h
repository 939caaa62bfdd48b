// A listener for tests of the operations: it records what it hears and from which thread, and
// answers Cancelled once the entry numbered cancelAt (from 1) has started, has reported progress,
// or has finished, as it is set up to.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "product/cli/operation_listener.h"

namespace cli_test {

class TRecordingListener : public cli::TOperationListener {
 public:
  enum class TCancelWhen { Never, Started, Progress, Finished };

  explicit TRecordingListener(TCancelWhen when = TCancelWhen::Never, int cancelAt = 0)
      : when_(when), cancelAt_(cancelAt) {}

  void TotalsKnown(const cli::TOperationTotals& heard) override {
    Heard();
    totals.push_back(heard);
  }
  void EntryStarted(const cli::TEntryFacts& entry) override {
    Heard();
    started.push_back(entry.Name);
    startedBytes.push_back(entry.Bytes);
    CancelOn(TCancelWhen::Started);
  }
  void EntryProgress(int32_t percent) override {
    Heard();
    EXPECT_FALSE(started.empty()) << "progress before any entry was started";
    EXPECT_GE(percent, 0);
    EXPECT_LE(percent, 100);
    ++reports;
    CancelOn(TCancelWhen::Progress);
  }
  void EntryFinished(const cli::TEntryFacts& entry) override {
    Heard();
    EXPECT_FALSE(started.empty() || started.back() != entry.Name) << "finished " << entry.Name << " not started last";
    finished.push_back(entry.Name);
    CancelOn(TCancelWhen::Finished);
  }
  void EntryFailed(const std::string& message) override {
    Heard();
    failures.push_back(message);
  }
  void Warning(const std::string& message) override {
    Heard();
    warnings.push_back(message);
  }
  bool Cancelled() override {
    Heard();
    return cancelled_;
  }

  std::vector<cli::TOperationTotals> totals;  // the totals heard, one per operation
  std::vector<std::string> started;      // the entries started, in the order heard
  std::vector<int64_t> startedBytes;     // their bytes
  std::vector<std::string> finished;     // the entries finished, in the order heard
  std::vector<std::string> failures;     // the failure lines
  std::vector<std::string> warnings;     // the warning lines
  int reports = 0;                       // progress reports heard
  bool otherThread = false;              // a call came from another thread than the operation's caller
  bool overlapped = false;               // a call came while another was under way

 private:
  void Heard() {
    if (std::this_thread::get_id() != caller_) otherThread = true;
    std::unique_lock<std::mutex> alone(busy_, std::try_to_lock);
    if (!alone.owns_lock()) overlapped = true;
  }
  void CancelOn(TCancelWhen now) {
    if (when_ == now && static_cast<int>(started.size()) == cancelAt_) cancelled_ = true;
  }

  const TCancelWhen when_;
  const int cancelAt_;
  bool cancelled_ = false;  // the answer of Cancelled
  const std::thread::id caller_ = std::this_thread::get_id();
  std::mutex busy_;  // held while a call is under way
};

}  // namespace cli_test
