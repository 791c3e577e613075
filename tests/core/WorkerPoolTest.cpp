// The worker threads: every job of a batch runs exactly once, batch after
// batch, whatever the thread count, and Run returns only once all are done;
// also when the workers fell asleep between batches, or were woken ahead of one.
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
};

class WorkerPoolRuns : public ::testing::TestWithParam<PoolCase> {};

TEST_P(WorkerPoolRuns, EveryJobOnceInEveryBatch) {
  const PoolCase c = GetParam();
  WorkerPool pool(c.threads);
  EXPECT_EQ(pool.threads(), c.threads);
  std::array<std::atomic<int>, 64> runs{};
  for (int batch = 1; batch <= 200; ++batch) {
    auto job = [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1, std::memory_order_relaxed); };
    if (batch % 40 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));  // long enough to sleep
    if (batch % 3 == 0) pool.Wake();
    if (batch % 80 == 0) pool.Wake();  // twice: the second finds them spinning
    pool.Run(c.jobs, job);
    // Read right after Run: a job still running would show here.
    for (int i = 0; i < c.jobs; ++i) ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), batch) << "job " << i;
  }
  for (int i = c.jobs; i < 64; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, WorkerPoolRuns,
                         ::testing::Values(PoolCase{1, 4}, PoolCase{2, 1}, PoolCase{2, 4}, PoolCase{4, 3},
                                           PoolCase{4, 64}));

}  // namespace
}  // namespace wb::test
