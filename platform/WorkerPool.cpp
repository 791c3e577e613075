#include "platform/WorkerPool.h"

#include <algorithm>

namespace wb {

WorkerPool::WorkerPool(int threads) {
  const int extra = std::clamp(threads, 1, 64) - 1;
  workers_.reserve(static_cast<std::size_t>(extra));
  for (int i = 0; i < extra; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

int WorkerPool::DefaultThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
}

void WorkerPool::RunJobs(int count, void* fn, Call call) {
  {
    std::lock_guard lock(mutex_);
    fn_ = fn;
    call_ = call;
    count_ = count;
    next_ = finished_ = 0;
    ++batch_;
  }
  wake_.notify_all();
  Drain();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return finished_ == count_; });
  fn_ = nullptr;
}

// Takes jobs of the current batch until none is left.
void WorkerPool::Drain() {
  std::unique_lock lock(mutex_);
  while (next_ < count_) {
    const int job = next_++;
    void* fn = fn_;
    Call call = call_;
    lock.unlock();
    call(fn, job);
    lock.lock();
    if (++finished_ == count_) done_.notify_one();
  }
}

void WorkerPool::WorkerLoop() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || batch_ != seen; });
      if (stop_) return;
      seen = batch_;
    }
    Drain();
  }
}

}  // namespace wb
