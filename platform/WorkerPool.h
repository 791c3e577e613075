#pragma once
// A few threads kept for splitting a frame's independent work: Run(n, fn)
// calls fn(0) .. fn(n - 1), spread over the workers and the calling thread,
// and returns when every call has returned. The split never changes a result
// as long as each fn(i) touches only its own data; with one thread it is a
// plain loop. Not reentrant: fn must not call Run.
#include <condition_variable>
#include <cstddef>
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

  // A sane default for a machine: up to four, one core left to the rest.
  static int DefaultThreads();

 private:
  using Call = void (*)(void*, int);
  void RunJobs(int count, void* fn, Call call);
  void WorkerLoop();
  void Drain();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  void* fn_ = nullptr;
  Call call_ = nullptr;
  int count_ = 0, next_ = 0, finished_ = 0;
  unsigned batch_ = 0;  // bumped for each Run, so a worker joins each batch once
  bool stop_ = false;
};

}  // namespace wb
