#include "platform/WorkerPool.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define WB_PAUSE() _mm_pause()
#else
#define WB_PAUSE() ((void)0)
#endif

namespace wb {
namespace {
// A worker pauses a while for the next batch, then yields its core to anyone
// else who wants it, and sleeps only once no batch came for kAwake. Waking a
// sleeping thread costs the caller 10-30 microseconds of system call (more in
// a virtual machine), longer than most jobs; a frame's batches (crowd, poses,
// render lists) come well inside kAwake of each other, and a frame at 60 Hz
// leaves the workers asleep for most of its idle time.
constexpr int kSpins = 2000;
constexpr auto kAwake = std::chrono::microseconds(1500);
}  // namespace

WorkerPool::WorkerPool(int threads) {
  const int extra = std::clamp(threads, 1, 64) - 1;
  shares_ = std::make_unique<Share[]>(static_cast<std::size_t>(extra) + 1);
  workers_.reserve(static_cast<std::size_t>(extra));
  for (int i = 0; i < extra; ++i) workers_.emplace_back([this, i] { WorkerLoop(i + 1); });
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

std::uint64_t WorkerPool::Word(std::uint32_t batch, int end, int next) {
  return (static_cast<std::uint64_t>(batch) << (2 * kJobBits)) | (static_cast<std::uint64_t>(end) << kJobBits) |
         static_cast<std::uint64_t>(next);
}

void WorkerPool::RunJobs(int count, void* fn, Call call) {
  const std::uint32_t batch = (batch_.load(std::memory_order_relaxed) + 1) & ((1u << kBatchBits) - 1);
  const int threads = this->threads();
  for (int s = 0; s < threads; ++s)
    shares_[static_cast<std::size_t>(s)].word.store(Word(batch, count * (s + 1) / threads, count * s / threads),
                                                    std::memory_order_relaxed);
  fn_.store(fn, std::memory_order_relaxed);
  call_.store(call, std::memory_order_relaxed);
  finished_.store(0, std::memory_order_relaxed);
  batch_.store(batch);  // publishes the shares (seq_cst)
  if (sleepers_.load() > 0) {
    std::lock_guard lock(mutex_);
    wake_.notify_all();
  }
  Drain(batch, 0);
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

int WorkerPool::Drain(std::uint32_t batch, int self) {
  constexpr std::uint64_t kField = (1u << kJobBits) - 1;
  const int threads = this->threads();
  int ran = 0;
  for (int k = 0; k < threads; ++k) {
    std::atomic<std::uint64_t>& word = shares_[static_cast<std::size_t>((self + k) % threads)].word;
    std::uint64_t w = word.load(std::memory_order_acquire);
    while (BatchOf(w) == batch && (w & kField) < ((w >> kJobBits) & kField)) {
      if (!word.compare_exchange_weak(w, w + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
      // The batch cannot end before this job does: its function is still the one stored.
      call_.load(std::memory_order_relaxed)(fn_.load(std::memory_order_relaxed), static_cast<int>(w & kField));
      ++ran;
      w = word.load(std::memory_order_acquire);
    }
  }
  if (ran > 0) finished_.fetch_add(ran, std::memory_order_release);
  return ran;
}

// Pauses, then yields, then sleeps until a batch after `seen` is out; false on
// stop. A wake-up ahead of a batch goes back to waiting awake for it.
bool WorkerPool::WaitForBatch(std::uint32_t seen) {
  auto fresh = [&] { return batch_.load() != seen; };
  for (;;) {
    for (int spin = 0; spin < kSpins; ++spin) {
      if (fresh()) return true;
      WB_PAUSE();
    }
    const auto until = std::chrono::steady_clock::now() + kAwake;
    while (std::chrono::steady_clock::now() < until) {
      if (stop_.load(std::memory_order_relaxed)) return false;
      if (fresh()) return true;
      std::this_thread::yield();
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

void WorkerPool::WorkerLoop(int self) {
  std::uint32_t seen = 0;
  while (WaitForBatch(seen)) {
    seen = batch_.load(std::memory_order_acquire);
    const int ran = Drain(seen, self);
    if (ran > 0) byWorkers_.fetch_add(static_cast<std::uint64_t>(ran), std::memory_order_relaxed);
  }
}

}  // namespace wb
