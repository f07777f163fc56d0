#include "engine/core/background.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// The browser page has one thread: the jobs run on the event thread when it drains the queue,
// a few milliseconds' worth each step (at least one job), so frames go on between them.
namespace {
constexpr double kBrowserSliceMs = 6;
Delivery runJob(Job& job) {
  try {
    return job();
  } catch (const std::exception& e) {
    log(std::string("background job failed: ") + e.what());
  } catch (...) {
    log("background job failed");
  }
  return {};
}
}  // namespace

BackgroundJobs::BackgroundJobs(int, std::function<void()>) {}
BackgroundJobs::~BackgroundJobs() = default;

void BackgroundJobs::post(Job job) {
  queued_.push_back(std::move(job));
  ++outstanding_;
}

int BackgroundJobs::deliver() {
  const double start = emscripten_get_now();
  while (!queued_.empty() && (finished_.empty() || emscripten_get_now() - start < kBrowserSliceMs)) {
    Job job = std::move(queued_.front());
    queued_.pop_front();
    finished_.push_back(runJob(job));
  }
  std::vector<Delivery> ready;
  ready.swap(finished_);
  outstanding_ -= static_cast<int>(ready.size());
  for (auto& delivery : ready)
    if (delivery) guarded(delivery);
  return static_cast<int>(ready.size());
}

void BackgroundJobs::waitIdle() {
  while (!queued_.empty()) {
    Job job = std::move(queued_.front());
    queued_.pop_front();
    finished_.push_back(runJob(job));
  }
}

int BackgroundJobs::outstanding() const { return outstanding_; }

void BackgroundJobs::work() {}
#else
BackgroundJobs::BackgroundJobs(int threads, std::function<void()> workerEnds)
    : workerEnds_(std::move(workerEnds)) {
  for (int i = 0; i < std::max(1, threads); ++i)
    threads_.emplace_back([this] {
      work();
      if (workerEnds_) workerEnds_();
    });
}

BackgroundJobs::~BackgroundJobs() {
  std::deque<Job> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(queued_);
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
  // What the jobs made is freed here, on the event thread, without being delivered.
  finished_.clear();
}

void BackgroundJobs::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(job));
    ++outstanding_;
  }
  wake_.notify_one();
}

int BackgroundJobs::deliver() {
  std::vector<Delivery> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(finished_);
  }
  // A job that made nothing to deliver still counts until now, so `outstanding` never drops
  // before the event thread has taken the result.
  {
    std::lock_guard lock(mutex_);
    outstanding_ -= static_cast<int>(ready.size());
  }
  for (auto& delivery : ready)
    if (delivery) guarded(delivery);
  return static_cast<int>(ready.size());
}

void BackgroundJobs::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queued_.empty() && running_ == 0; });
}

int BackgroundJobs::outstanding() const {
  std::lock_guard lock(mutex_);
  return outstanding_;
}

void BackgroundJobs::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
      if (stopping_) return;
      job = std::move(queued_.front());
      queued_.pop_front();
      ++running_;
    }
    Delivery delivery;
    try {
      delivery = job();
    } catch (const std::exception& e) {
      log(std::string("background job failed: ") + e.what());
    } catch (...) {
      log("background job failed");
    }
    // The job's captures go here, on the worker, before the delivery is handed over.
    job = nullptr;
    {
      std::lock_guard lock(mutex_);
      // An empty delivery is queued too: it is counted off on the event thread.
      finished_.push_back(std::move(delivery));
      --running_;
    }
    idle_.notify_all();
  }
}

#endif

}  // namespace engine
