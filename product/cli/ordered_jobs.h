// Ordered jobs: the entries of a pack, an extraction or a test are worked on by several worker
// threads at once and finished on the calling thread one by one, in the order they were given.
//
// A job has two halves. Run, on a worker, does the heavy part (compress or expand one entry);
// Finish, on the calling thread, does what must happen in order (append the entry to the archive,
// put the file in place, report a failure line). So the archive, the files and the messages come
// out exactly as one thread would make them, whatever the number of workers; and the calling
// thread is the only one that tells the operation's listener of an entry or a message.
//
// The jobs in hand (given and not finished) are bounded: giving one more first finishes the
// oldest, waiting for it when needed. While the calling thread waits for the oldest job it calls
// the job's WhileWaited, when it starts waiting and each time the job reports progress.
//
// With one worker no thread is started: each job runs and finishes on the calling thread as it
// is given, so that -j 1 runs the whole operation on the calling thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "codecs/common/progress_event.h"

namespace cli {

namespace worker_limits {
constexpr int kMostWorkers = 64;       // -j takes 1..64; more would only wait for the disk
constexpr int kJobsPerWorker = 8;      // jobs in hand per worker: small entries keep every worker busy
constexpr int kMostJobsInHand = 64;    // and never more, whatever the workers: each may hold a file open
}  // namespace worker_limits

// The number of workers to use: asked when it is positive (at most kMostWorkers), else one per
// processor.
int WorkerCount(int asked);

class TOrderedJobs;

class TOrderedJob {
 public:
  // followed: the calling thread follows the job's progress (WhileWaited is called on each
  // report); otherwise progress only cancels runs when the jobs are abandoned.
  explicit TOrderedJob(bool followed = true) : followed_(followed) {}
  TOrderedJob(const TOrderedJob&) = delete;
  TOrderedJob& operator=(const TOrderedJob&) = delete;
  virtual ~TOrderedJob() = default;

  // The heavy part, on a worker thread. What it raises is kept for Finish.
  virtual void Run() = 0;
  // On the calling thread, while it waits for this job (the oldest in hand) to run: once when it
  // starts waiting, and again whenever the job reports progress.
  virtual void WhileWaited() {}
  // On the calling thread, in the order the jobs were given, once Run is over; failure is what
  // Run raised, or null. What Finish raises leaves Give or FinishAll, and the jobs still in hand
  // are abandoned.
  virtual void Finish(const std::exception_ptr& failure) = 0;

 protected:
  // The progress handler for the job's codec runs: it keeps the percentage for WhileWaited, and
  // cancels the run (-1) once the jobs are abandoned, so that no worker goes on for nothing, or
  // once CancelRun was called.
  codecs::TShowProgressEvent ProgressHandler();
  // The last percentage reported; -1 before the first.
  int32_t Percent() const { return percent_.load(); }
  // Cancels the job's run at its next progress report; the run then fails as a cancelled codec
  // run fails. Called from the calling thread.
  void CancelRun() { cancelled_.store(true); }

 private:
  friend class TOrderedJobs;

  const bool followed_;                // progress reports wake the calling thread
  TOrderedJobs* jobs_ = nullptr;       // the jobs it was given to
  std::atomic<int32_t> percent_{-1};   // the last percentage its runs reported
  std::atomic<bool> cancelled_{false}; // CancelRun was called
  std::exception_ptr failure_;         // what Run raised
  bool ran_ = false;                   // Run is over (guarded by the jobs' lock)
};

class TOrderedJobs {
 public:
  // workers: at least 1.
  explicit TOrderedJobs(int workers);
  TOrderedJobs(const TOrderedJobs&) = delete;
  TOrderedJobs& operator=(const TOrderedJobs&) = delete;
  // Abandons the jobs still in hand: asks those running to stop, waits for them, and drops them
  // all without Finish.
  ~TOrderedJobs();

  // Hands the job to the workers, first finishing the oldest jobs while too many are in hand.
  void Give(std::unique_ptr<TOrderedJob> job);
  // Finishes every job in hand.
  void FinishAll();
  // Once a Finish has raised, the jobs are abandoned: those in hand stop and are dropped, and Give
  // and FinishAll do nothing more. So a caller that meets a failure of its own may still call
  // FinishAll to finish what came before it, whether or not the failure came from a job.

 private:
  friend class TOrderedJob;

  void Work();                               // a worker thread's loop
  void FinishOldest();                       // waits for the oldest job and finishes it
  void FinishJob(TOrderedJob& job);          // its Finish; abandons the jobs when it raises
  void Abandon();                            // stops the workers taking jobs and the runs going on
  void ReportProgress(TOrderedJob& job);     // from a job's progress handler
  bool Abandoned() const { return abandoned_.load(); }

  std::vector<std::thread> workers_;            // none when there is one worker
  size_t mostInHand_ = 1;                       // jobs in hand at most
  std::mutex lock_;                             // guards what follows
  std::condition_variable jobQueued_;           // a job is waiting for a worker, or abandoned_
  std::condition_variable oldestMoved_;         // a job ran, or the oldest one reported progress
  std::deque<std::unique_ptr<TOrderedJob>> inHand_;  // given and not finished, oldest first
  std::deque<TOrderedJob*> queued_;             // given and not yet taken by a worker, oldest first
  uint64_t oldestReports_ = 0;                  // progress reports of the oldest job
  std::atomic<bool> abandoned_{false};          // the jobs are being dropped: workers stop
  TOrderedJob* running_ = nullptr;              // one worker: the job being run on the calling thread
};

}  // namespace cli
