// Ordered jobs in process: jobs run on the workers, which take the oldest queued job first, and
// are finished in the order they were given, never more of them in hand than the bound; a Finish
// that raises abandons the others; and the temporary files the workers are writing are removed by
// an interruption.
#include "product/cli/ordered_jobs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "product/cli/entry_buffer.h"
#include "product/cli/new_file.h"
#include "rtl/exception.h"
#include "tests/cli/ended_by_signal.h"

using namespace cli;
using namespace rtl;

namespace {

namespace fs = std::filesystem;

// What the jobs of one test saw.
struct TLog {
  std::mutex lock;
  std::vector<int> finished;       // jobs in the order they were finished
  std::set<std::thread::id> runners;  // the threads that ran them
  int alive = 0;                   // jobs given and not yet dropped
  int mostAlive = 0;
};

class TCountingJob : public TOrderedJob {
 public:
  TCountingJob(TLog& log, int index, int raiseAt) : log_(log), index_(index), raiseAt_(raiseAt) {
    const std::lock_guard<std::mutex> hold(log_.lock);
    log_.mostAlive = std::max(log_.mostAlive, ++log_.alive);
  }
  ~TCountingJob() override {
    const std::lock_guard<std::mutex> hold(log_.lock);
    --log_.alive;
  }
  void Run() override {
    // Uneven work, so that later jobs often end before earlier ones.
    volatile uint64_t x = 0;
    for (int i = 0; i < (index_ % 7) * 20000; ++i) x = x + static_cast<uint64_t>(i);
    const std::lock_guard<std::mutex> hold(log_.lock);
    log_.runners.insert(std::this_thread::get_id());
    if (index_ % 10 == 3) throw Exception("run " + std::to_string(index_) + " failed");
  }
  void Finish(const std::exception_ptr& failure) override {
    EXPECT_EQ(static_cast<bool>(failure), index_ % 10 == 3) << index_;
    log_.finished.push_back(index_);
    if (index_ == raiseAt_) throw Exception("finish " + std::to_string(index_) + " failed");
  }

 private:
  TLog& log_;
  int index_;
  int raiseAt_;  // the job whose Finish raises, or -1
};

TEST(OrderedJobs, JobsAreFinishedInTheOrderGivenWithABoundedNumberInHand) {
  for (int workers : {1, 2, 5}) {
    SCOPED_TRACE(workers);
    TLog log;
    {
      TOrderedJobs jobs(workers);
      for (int i = 0; i < 300; ++i) jobs.Give(std::make_unique<TCountingJob>(log, i, -1));
      jobs.FinishAll();
    }
    std::vector<int> expected(300);
    for (int i = 0; i < 300; ++i) expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(log.finished, expected);
    EXPECT_EQ(log.alive, 0);
    // The jobs in hand, and the one being given.
    const int inHand = std::max(1, std::min(workers * worker_limits::kJobsPerWorker, worker_limits::kMostJobsInHand));
    EXPECT_LE(log.mostAlive, inHand + 1);
    if (workers == 1) EXPECT_EQ(log.runners, std::set<std::thread::id>{std::this_thread::get_id()});
    else EXPECT_EQ(log.runners.count(std::this_thread::get_id()), 0u) << "workers run the jobs";
  }
}

// The start order of jobs held back by gates: each gate job keeps its worker until its gate opens.
struct TStartLog {
  std::mutex lock;
  std::condition_variable changed;
  int gatesReached = 0;          // gate jobs running, each holding its worker
  bool open[2] = {false, false}; // the gates
  std::vector<int> started;      // the other jobs, in the order their runs began
};

class TGateJob : public TOrderedJob {
 public:
  TGateJob(TStartLog& log, int gate) : log_(log), gate_(gate) {}
  void Run() override {
    std::unique_lock<std::mutex> hold(log_.lock);
    ++log_.gatesReached;
    log_.changed.notify_all();
    log_.changed.wait(hold, [this] { return log_.open[gate_]; });
  }
  void Finish(const std::exception_ptr&) override {}

 private:
  TStartLog& log_;
  int gate_;
};

class TStartJob : public TOrderedJob {
 public:
  TStartJob(TStartLog& log, int index) : log_(log), index_(index) {}
  void Run() override {
    const std::lock_guard<std::mutex> hold(log_.lock);
    log_.started.push_back(index_);
    log_.changed.notify_all();
  }
  void Finish(const std::exception_ptr&) override {}

 private:
  TStartLog& log_;
  int index_;
};

// Both workers are held at gates while six jobs queue up; then one gate opens, and its worker
// alone takes the queued jobs: the oldest first, so they start in the order they were given.
TEST(OrderedJobs, AWorkerTakesTheOldestQueuedJobFirst) {
  TStartLog log;
  TOrderedJobs jobs(2);
  jobs.Give(std::make_unique<TGateJob>(log, 0));
  jobs.Give(std::make_unique<TGateJob>(log, 1));
  auto openGate = [&](int gate) {
    const std::lock_guard<std::mutex> hold(log.lock);
    log.open[gate] = true;
    log.changed.notify_all();
  };
  {
    std::unique_lock<std::mutex> hold(log.lock);
    log.changed.wait(hold, [&] { return log.gatesReached == 2; });
  }
  constexpr int kQueued = 6;
  static_assert(2 + kQueued < 2 * worker_limits::kJobsPerWorker, "Give must not wait for a held job");
  for (int i = 0; i < kQueued; ++i) jobs.Give(std::make_unique<TStartJob>(log, i));
  openGate(0);
  {
    std::unique_lock<std::mutex> hold(log.lock);
    log.changed.wait(hold, [&] { return log.started.size() == kQueued; });
  }
  openGate(1);
  jobs.FinishAll();
  EXPECT_EQ(log.started, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(OrderedJobs, AFinishThatRaisesAbandonsTheJobsAfterIt) {
  for (int workers : {1, 3}) {
    SCOPED_TRACE(workers);
    TLog log;
    {
      TOrderedJobs jobs(workers);
      bool raised = false;
      try {
        for (int i = 0; i < 100; ++i) jobs.Give(std::make_unique<TCountingJob>(log, i, 42));
      } catch (const Exception& e) {
        raised = true;
        EXPECT_EQ(e.Message(), "finish 42 failed");
      }
      EXPECT_TRUE(raised);
      jobs.FinishAll();  // finishes nothing more
      jobs.Give(std::make_unique<TCountingJob>(log, 100, -1));
    }
    ASSERT_EQ(log.finished.size(), 43u);
    EXPECT_EQ(log.finished.back(), 42);
    EXPECT_EQ(log.alive, 0);
  }
}

TEST(OrderedJobs, WorkerCountIsOnePerProcessorUnlessAsked) {
  EXPECT_EQ(WorkerCount(3), 3);
  EXPECT_EQ(WorkerCount(1000), worker_limits::kMostWorkers);
  EXPECT_EQ(WorkerCount(0), std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                      worker_limits::kMostWorkers));
}

// A job that writes a temporary file on its worker and then waits, holding it, until the program
// ends.
class THoldingJob : public TOrderedJob {
 public:
  THoldingJob(const TOpenFolder& folder, TMemoryBudget& budget, std::atomic<int>& ready, bool spill)
      : folder_(folder), budget_(budget), ready_(ready), spill_(spill) {}
  void Run() override {
    const std::string data(100000, 'd');
    try {
      if (spill_) {
        TEntryBuffer buffer(budget_, folder_, "archive");
        buffer.WriteBuffer(data.data(), static_cast<int32_t>(data.size()));
        Hold();
      } else {
        TNewFile file(folder_, "final");
        file.WriteBuffer(data.data(), static_cast<int32_t>(data.size()));
        Hold();
      }
    } catch (...) {
      _exit(3);  // the child ends without the signal, and the test fails
    }
  }
  void Finish(const std::exception_ptr&) override {}

 private:
  void Hold() {
    ++ready_;
    for (;;) pause();
  }
  const TOpenFolder& folder_;
  TMemoryBudget& budget_;
  std::atomic<int>& ready_;
  bool spill_;  // write through an entry buffer that spills at once
};

TEST(OrderedJobs, AnInterruptionRemovesTheFilesEveryWorkerIsWriting) {
  const fs::path dir = fs::temp_directory_path() / ("vellamix_ordered_jobs_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    ExpectEndedBySignal(signal, [&] {
      const TOpenFolder folder = TOpenFolder::Open(dir.string(), false);
      TNewFile archive(folder, "archive");  // the calling thread's own file
      TMemoryBudget noMemory(0);
      std::atomic<int> ready{0};
      TOrderedJobs jobs(4);
      for (int i = 0; i < 4; ++i) jobs.Give(std::make_unique<THoldingJob>(folder, noMemory, ready, i % 2 == 0));
      while (ready.load() < 4) std::this_thread::yield();
      kill(getpid(), signal);  // to the process, as Ctrl-C or kill sends it
      for (;;) pause();
    });
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
  }
  fs::remove_all(dir);
}

}  // namespace
