#include "platform/WorkerPool.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define WB_PAUSE() _mm_pause()
#else
#define WB_PAUSE() ((void)0)
#endif

namespace wb {
namespace {
// About 20-50 microseconds of pause before a worker gives its core back:
// longer than the gaps between one frame's batches, far shorter than a frame.
constexpr int kSpins = 4000;
constexpr int kYields = 16;
}  // namespace

WorkerPool::WorkerPool(int threads) {
  const int extra = std::clamp(threads, 1, 64) - 1;
  workers_.reserve(static_cast<std::size_t>(extra));
  for (int i = 0; i < extra; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stop_.store(true);
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

int WorkerPool::DefaultThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
}

void WorkerPool::RunJobs(int count, void* fn, Call call) {
  fn_.store(fn, std::memory_order_relaxed);
  call_.store(call, std::memory_order_relaxed);
  count_.store(count, std::memory_order_relaxed);
  finished_.store(0, std::memory_order_relaxed);
  const std::uint32_t batch = static_cast<std::uint32_t>(ticket_.load(std::memory_order_relaxed) >> 32) + 1;
  ticket_.store(static_cast<std::uint64_t>(batch) << 32);  // publishes the batch (seq_cst)
  if (sleepers_.load() > 0) {
    std::lock_guard lock(mutex_);
    wake_.notify_all();
  }
  Drain(batch);
  // The last jobs are short: spin for them, then let the workers have the core.
  for (int spin = 0; finished_.load(std::memory_order_acquire) < count; ++spin) {
    if (spin < kSpins) WB_PAUSE();
    else std::this_thread::yield();
  }
}

void WorkerPool::Wake() {
  if (workers_.empty() || sleepers_.load() == 0) return;
  std::lock_guard lock(mutex_);
  wakeups_.fetch_add(1);
  wake_.notify_all();
}

int WorkerPool::Drain(std::uint32_t batch) {
  int ran = 0;
  std::uint64_t t = ticket_.load(std::memory_order_acquire);
  for (;;) {
    if (static_cast<std::uint32_t>(t >> 32) != batch) return ran;
    const int job = static_cast<int>(t & 0xffffffffu);
    if (job >= count_.load(std::memory_order_relaxed)) return ran;
    if (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
    call_.load(std::memory_order_relaxed)(fn_.load(std::memory_order_relaxed), job);
    finished_.fetch_add(1, std::memory_order_release);
    ++ran;
    t = ticket_.load(std::memory_order_acquire);
  }
}

// Spins, then yields, then sleeps until a batch after `seen` is out; false on
// stop. A wake-up ahead of a batch goes back to spinning for it.
bool WorkerPool::WaitForBatch(std::uint32_t seen) {
  auto fresh = [&] { return static_cast<std::uint32_t>(ticket_.load() >> 32) != seen; };
  for (;;) {
    for (int spin = 0; spin < kSpins + kYields; ++spin) {
      if (stop_.load(std::memory_order_relaxed)) return false;
      if (fresh()) return true;
      if (spin < kSpins) WB_PAUSE();
      else std::this_thread::yield();
    }
    std::unique_lock lock(mutex_);
    const std::uint32_t woken = wakeups_.load();
    sleepers_.fetch_add(1);
    wake_.wait(lock, [&] { return stop_.load() || fresh() || wakeups_.load() != woken; });
    sleepers_.fetch_sub(1);
    if (stop_.load()) return false;
    if (fresh()) return true;
  }
}

void WorkerPool::WorkerLoop() {
  std::uint32_t seen = 0;
  while (WaitForBatch(seen)) {
    seen = static_cast<std::uint32_t>(ticket_.load(std::memory_order_acquire) >> 32);
    const int ran = Drain(seen);
    if (ran > 0) byWorkers_.fetch_add(static_cast<std::uint64_t>(ran), std::memory_order_relaxed);
  }
}

}  // namespace wb
