#pragma once
// Work off the event thread: jobs run on a few worker threads and hand their results back as
// deliveries that the event thread runs when it drains the queue (the runtime does so every step,
// right after input). Workers never touch the caller's objects: a job returns what it made, and
// its delivery decides on the event thread whether anyone still wants it.
//
// Threads: `post`, `deliver`, `waitIdle` and the destructor belong to the event thread; the jobs
// run on the workers.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// What a finished job hands back: run on the event thread by `BackgroundJobs::deliver`.
using Delivery = std::function<void()>;
/// A job: runs on a worker and returns its delivery (empty: nothing to deliver).
using Job = std::function<Delivery()>;

class BackgroundJobs {
 public:
  /// Starts `threads` workers (at least one). `workerEnds`, when given, runs on each worker as
  /// it ends, after its last job: the place to give back what libraries keep per thread.
  explicit BackgroundJobs(int threads = 2, std::function<void()> workerEnds = {});
  /// Drops the jobs not yet started, waits for the running ones and discards every delivery.
  ~BackgroundJobs();
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;

  /// Queues a job; jobs start in the order posted.
  void post(Job job);
  /// Runs the deliveries of the jobs finished so far, in the order they finished. Returns how many.
  int deliver();
  /// Blocks until every posted job has finished (not delivered: call `deliver` after). For tests
  /// and the headless harness, which must not depend on how fast the workers are.
  void waitIdle();
  /// Jobs posted and not yet delivered.
  int outstanding() const;
  /// Number of workers.
  int threadCount() const { return static_cast<int>(threads_.size()); }

 private:
  void work();

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queued_;
  std::vector<Delivery> finished_;
  int running_ = 0;
  int outstanding_ = 0;
  bool stopping_ = false;
  std::function<void()> workerEnds_;
  std::vector<std::thread> threads_;
};

}  // namespace engine
