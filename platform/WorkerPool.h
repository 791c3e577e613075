#pragma once
// A few threads kept for splitting a frame's independent work: Run(n, fn)
// calls fn(0) .. fn(n - 1), spread over the workers and the calling thread,
// and returns when every call has returned. The split never changes a result
// as long as each fn(i) touches only its own data; with one thread it is a
// plain loop. Not reentrant: fn must not call Run.
//
// A frame hands out several batches in a row, so workers spin a little after
// each one before they sleep: waking a sleeping thread costs more than a
// short job, and under load the caller would end up running every job itself.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace wb {

class WorkerPool {
 public:
  // `threads` counts the calling thread: 1 runs everything in Run's caller.
  explicit WorkerPool(int threads = 1);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  template <class F>
  void Run(int count, F& fn) {
    if (count <= 0) return;
    if (workers_.empty() || count == 1) {
      for (int i = 0; i < count; ++i) fn(i);
      return;
    }
    RunJobs(count, &fn, [](void* f, int i) { (*static_cast<F*>(f))(i); });
  }

  // Gets sleeping workers spinning ahead of a batch that comes soon, so the
  // wake-up overlaps the caller's own work instead of the batch's first job.
  void Wake();

  // Jobs run so far by the workers (not the caller), for measuring the hand-off.
  std::uint64_t jobsByWorkers() const { return byWorkers_.load(std::memory_order_relaxed); }

  // A sane default for a machine: up to four, one core left to the rest.
  static int DefaultThreads();

 private:
  using Call = void (*)(void*, int);
  void RunJobs(int count, void* fn, Call call);
  void WorkerLoop();
  // Runs jobs of `batch` until none is left; returns how many it ran.
  int Drain(std::uint32_t batch);
  bool WaitForBatch(std::uint32_t seen);

  std::vector<std::thread> workers_;
  // The batch's number in the high half, its next job in the low half: a
  // worker late from one batch can never take a job of the next.
  std::atomic<std::uint64_t> ticket_{0};
  std::atomic<void*> fn_{nullptr};
  std::atomic<Call> call_{nullptr};
  std::atomic<int> count_{0};
  std::atomic<int> finished_{0};
  std::atomic<int> sleepers_{0};
  std::atomic<std::uint32_t> wakeups_{0};
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> byWorkers_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
};

}  // namespace wb
