#pragma once
// A few threads kept for splitting a frame's independent work: Run(n, fn)
// calls fn(0) .. fn(n - 1), spread over the workers and the calling thread,
// and returns when every call has returned. The split never changes a result
// as long as each fn(i) touches only its own data; with one thread it is a
// plain loop. Not reentrant: fn must not call Run.
//
// Each thread has its share of a batch, the same jobs batch after batch (so a
// frame's phases over the same data find it in that thread's cache), and
// takes what is left of the others' shares once its own is done.
//
// A frame hands out several batches in a row, so workers stay awake a while
// after each one before they sleep: waking a sleeping thread costs more than
// a short job, and under load the caller would end up running every job itself.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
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

  static constexpr int kMaxJobs = (1 << 20) - 1;  // more are run as several batches

  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  template <class F>
  void Run(int count, F& fn) {
    if (count <= 0) return;
    if (workers_.empty() || count == 1) {
      for (int i = 0; i < count; ++i) fn(i);
      return;
    }
    for (int base = 0; base < count; base += kMaxJobs) {
      auto part = [&fn, base](int i) { fn(base + i); };
      RunJobs(std::min(kMaxJobs, count - base), &part, [](void* f, int i) { (*static_cast<decltype(part)*>(f))(i); });
    }
  }

  // Gets sleeping workers going ahead of a batch that comes soon, so the
  // wake-up overlaps the caller's own work instead of the batch's first job.
  void Wake();

  // Jobs run so far by the workers (not the caller), for measuring the hand-off.
  std::uint64_t jobsByWorkers() const { return byWorkers_.load(std::memory_order_relaxed); }

  // A sane default for a machine: up to four, one core left to the rest.
  static int DefaultThreads();

  // Which of `jobs` jobs takes the work keyed by `key` (a transform tree's
  // root, say): always the same job for the same key, and neighbouring
  // addresses land apart.
  static std::size_t JobOf(const void* key, std::size_t jobs) {
    const auto mixed = (reinterpret_cast<std::uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>((mixed >> 40) % jobs);
  }
  // The job count of every phase that shares work out by transform tree
  // (TreeJob): a tree then falls in the same share, so on the same thread,
  // phase after phase, and what one phase wrote of it is still in that
  // core's cache for the next. A few jobs a thread even out trees of
  // different sizes.
  std::size_t treeJobs() const { return static_cast<std::size_t>(threads()) * kTreeJobsPerThread; }
  std::size_t TreeJob(const void* root) const { return JobOf(root, treeJobs()); }
  static constexpr std::size_t kTreeJobsPerThread = 4;
  // Calls work(item) for every item, shared out by TreeJob(rootOf(item));
  // `shares` keeps the job lists (and their capacity) between calls.
  template <class T, class RootOf, class Work>
  void RunByTree(const std::vector<T>& items, std::vector<std::vector<T>>& shares, RootOf rootOf, Work work) {
    const std::size_t jobs = treeJobs();
    if (shares.size() < jobs) shares.resize(jobs);
    for (std::size_t k = 0; k < jobs; ++k) shares[k].clear();
    for (const T& item : items) shares[TreeJob(rootOf(item))].push_back(item);
    auto job = [&shares, &work](int k) {
      for (const T& item : shares[static_cast<std::size_t>(k)]) work(item);
    };
    Run(static_cast<int>(jobs), job);
  }

 private:
  using Call = void (*)(void*, int);
  // A thread's share of the batch in one word: the batch's number, the end
  // of the share and its next job. Claimed by compare-and-swap, so a worker
  // late from one batch can never take a job of the next; on a cache line of
  // its own, so claims in one share do not stall the others.
  static constexpr int kJobBits = 20, kBatchBits = 24;
  struct alignas(64) Share {
    std::atomic<std::uint64_t> word{0};
  };
  static std::uint32_t BatchOf(std::uint64_t w) { return static_cast<std::uint32_t>(w >> (2 * kJobBits)); }
  static std::uint64_t Word(std::uint32_t batch, int end, int next);

  void RunJobs(int count, void* fn, Call call);
  void WorkerLoop(int self);
  // Runs jobs of `batch`, its own share first; returns how many it ran.
  int Drain(std::uint32_t batch, int self);
  bool WaitForBatch(std::uint32_t seen);

  std::vector<std::thread> workers_;
  std::unique_ptr<Share[]> shares_;  // [0] the caller's, [1 + i] worker i's
  alignas(64) std::atomic<std::uint32_t> batch_{0};  // the latest batch out
  alignas(64) std::atomic<int> finished_{0};         // the caller waits on this line
  alignas(64) std::atomic<void*> fn_{nullptr};
  std::atomic<Call> call_{nullptr};
  alignas(64) std::atomic<int> sleepers_{0};
  std::atomic<std::uint32_t> wakeups_{0};
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> byWorkers_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
};

}  // namespace wb
