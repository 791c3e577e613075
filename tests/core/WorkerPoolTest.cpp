// The worker threads: every job of a batch runs exactly once, batch after
// batch, whatever the thread count, and Run returns only once all are done;
// also when the workers fell asleep between batches, or were woken ahead of
// one, and when the batches' sizes change from one to the next (a worker late
// from a small batch must not take jobs of a larger one).
#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/WorkerPool.h"

namespace wb::test {
namespace {

struct PoolCase {
  int threads;
  int jobs;
  bool varied = false;  // batch b has 1 + b % jobs jobs
};

class WorkerPoolRuns : public ::testing::TestWithParam<PoolCase> {};

TEST_P(WorkerPoolRuns, EveryJobOnceInEveryBatch) {
  const PoolCase c = GetParam();
  WorkerPool pool(c.threads);
  EXPECT_EQ(pool.threads(), c.threads);
  std::array<std::atomic<int>, 64> runs{};
  std::array<int, 64> expected{};
  for (int batch = 1; batch <= 2000; ++batch) {
    const int jobs = c.varied ? 1 + batch % c.jobs : c.jobs;
    auto job = [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1, std::memory_order_relaxed); };
    if (batch % 400 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));  // long enough to sleep
    if (batch % 3 == 0) pool.Wake();
    if (batch % 800 == 0) pool.Wake();  // twice: the second finds them awake
    pool.Run(jobs, job);
    for (int i = 0; i < jobs; ++i) ++expected[static_cast<std::size_t>(i)];
    // Read right after Run: a job still running, or one run twice, would show here.
    for (int i = 0; i < 64; ++i)
      ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), expected[static_cast<std::size_t>(i)])
          << "job " << i << " of batch " << batch;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, WorkerPoolRuns,
                         ::testing::Values(PoolCase{1, 4}, PoolCase{2, 1}, PoolCase{2, 4}, PoolCase{4, 3},
                                           PoolCase{4, 64}, PoolCase{4, 64, true}, PoolCase{3, 17, true}));

}  // namespace
}  // namespace wb::test
