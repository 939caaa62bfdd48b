// Ordered jobs: a queue taken by the workers in order, and the jobs in hand finished in order on
// the calling thread.
#include "product/cli/ordered_jobs.h"

#include <algorithm>

#include "product/cli/interrupt_cleanup.h"

namespace cli {

using namespace codecs;

int WorkerCount(int asked) {
  // -j 100 gives 64; with 0 asked, one worker per processor, and hardware_concurrency's 0
  // (unknown) is clamped to 1.
  if (asked > 0) return std::min(asked, worker_limits::kMostWorkers);
  const unsigned processors = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(processors), 1, worker_limits::kMostWorkers);
}

TShowProgressEvent TOrderedJob::ProgressHandler() {
  return [this](int32_t& percentageDone) {
    // Once cancelled or abandoned, -1 stops the codec run, and nothing is stored or reported.
    if (cancelled_.load() || (jobs_ != nullptr && jobs_->Abandoned())) {
      percentageDone = -1;
      return;
    }
    percent_.store(percentageDone);
    if (followed_ && jobs_ != nullptr) jobs_->ReportProgress(*this);
    // With one worker, ReportProgress calls WhileWaited right here, which may call CancelRun, so
    // the flag is checked again.
    if (cancelled_.load()) percentageDone = -1;  // cancelled while shown, on a single thread
  };
}

TOrderedJobs::TOrderedJobs(int workers) {
  if (workers <= 1) return;
  // Workers × 8, capped at 64 but never below workers: 4 workers give 32, and 16 or 64 give 64.
  mostInHand_ = static_cast<size_t>(
      std::max(workers, std::min(workers * worker_limits::kJobsPerWorker, worker_limits::kMostJobsInHand)));
  workers_.reserve(static_cast<size_t>(workers));
  try {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
  } catch (...) {
    // The workers already started wait on jobQueued_; abandoning wakes them so they can be joined
    // before the exception leaves.
    Abandon();
    for (std::thread& worker : workers_) worker.join();
    throw;
  }
}

TOrderedJobs::~TOrderedJobs() {
  Abandon();
  for (std::thread& worker : workers_) worker.join();
}

void TOrderedJobs::Abandon() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    // Set under the lock so that a worker between testing its wait predicate and sleeping cannot
    // miss the notify.
    abandoned_.store(true);
  }
  jobQueued_.notify_all();
}

void TOrderedJobs::FinishJob(TOrderedJob& job) {
  try {
    job.Finish(job.failure_);
  } catch (...) {
    Abandon();
    throw;
  }
}

void TOrderedJobs::Work() {
  BecomeWorkerThread();
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    jobQueued_.wait(hold, [this] { return Abandoned() || !queued_.empty(); });
    if (Abandoned()) return;
    TOrderedJob* job = queued_.front();
    queued_.pop_front();
    hold.unlock();
    std::exception_ptr failure;
    try {
      job->Run();
    } catch (...) {
      failure = std::current_exception();
    }
    hold.lock();
    // Written under the lock, which FinishOldest holds while it tests ran_.
    job->failure_ = failure;
    job->ran_ = true;
    oldestMoved_.notify_one();
  }
}

void TOrderedJobs::Give(std::unique_ptr<TOrderedJob> job) {
  if (Abandoned()) return;
  job->jobs_ = this;
  if (workers_.empty()) {
    // One worker: the job runs here and now, and is finished at once.
    running_ = job.get();
    try {
      job->WhileWaited();
      job->Run();
    } catch (...) {
      job->failure_ = std::current_exception();
    }
    running_ = nullptr;
    FinishJob(*job);
    return;
  }
  // The oldest job is finished before another is queued; a Finish that raises leaves Give from
  // here.
  while (inHand_.size() >= mostInHand_) {
    FinishOldest();
    if (Abandoned()) return;
  }
  {
    const std::lock_guard<std::mutex> hold(lock_);
    queued_.push_back(job.get());
    inHand_.push_back(std::move(job));
  }
  jobQueued_.notify_one();
}

void TOrderedJobs::FinishAll() {
  while (!inHand_.empty() && !Abandoned()) FinishOldest();
}

void TOrderedJobs::FinishOldest() {
  std::unique_lock<std::mutex> hold(lock_);
  TOrderedJob& oldest = *inHand_.front();
  uint64_t reportsSeen = oldestReports_;
  bool waited = false;
  while (!oldest.ran_) {
    // WhileWaited runs on first waiting and again only when oldestReports_ has changed; otherwise
    // the thread sleeps until a job ran or the oldest reported.
    if (!waited || oldestReports_ != reportsSeen) {
      waited = true;
      reportsSeen = oldestReports_;
      hold.unlock();
      try {
        oldest.WhileWaited();
      } catch (...) {
        Abandon();
        throw;
      }
      hold.lock();
      continue;
    }
    oldestMoved_.wait(hold);
  }
  std::unique_ptr<TOrderedJob> job = std::move(inHand_.front());
  inHand_.pop_front();
  hold.unlock();
  FinishJob(*job);
}

void TOrderedJobs::ReportProgress(TOrderedJob& job) {
  if (workers_.empty()) {
    if (running_ == &job) job.WhileWaited();
    return;
  }
  {
    const std::lock_guard<std::mutex> hold(lock_);
    // Only the oldest job's reports wake the calling thread; later jobs' progress stays in their
    // percent_.
    if (inHand_.empty() || inHand_.front().get() != &job) return;
    ++oldestReports_;
  }
  oldestMoved_.notify_one();
}

}  // namespace cli
