// The frame cap's pacing on a clock the test drives: frames that take some
// work, sleeps that wake late, and a frame that overruns its slot.
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FramePacer.h"

namespace wb::test {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

struct FakeClock {
  Clock::time_point t{};
  microseconds lateWake{0};  // every sleep wakes this much past its target
  int sleeps = 0;
  FramePacer Pacer() {
    return FramePacer({[this] { return t; },
                       [this](Clock::time_point until) {
                         ++sleeps;
                         if (until > t) t = until + lateWake;
                       }});
  }
};

// 300 frames at each cap: the rate stays within 1 % whatever the work and the late wakes.
TEST(FramePacer, HoldsTheCapOverARunWhateverTheWorkAndTheLateWakes) {
  struct Case {
    int fps;
    microseconds work, lateWake;
  } cases[] = {{30, microseconds(2000), microseconds(0)},    {60, microseconds(12000), microseconds(900)},
               {120, microseconds(5000), microseconds(600)}, {120, microseconds(100), microseconds(1500)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, work " + std::to_string(c.work.count()) + " us");
    FakeClock clock;
    clock.lateWake = c.lateWake;
    FramePacer pacer = clock.Pacer();
    pacer.SetCap(c.fps);
    const Clock::time_point start = clock.t;
    for (int f = 0; f < 300; ++f) {
      clock.t += c.work;
      pacer.Wait();
    }
    const double seconds = std::chrono::duration<double>(clock.t - start).count();
    EXPECT_NEAR(300 / seconds, c.fps, 0.01 * c.fps);
    EXPECT_NEAR(pacer.pacedFps(), c.fps, 0.01 * c.fps);
    EXPECT_EQ(pacer.pacedFrames(), 300);
  }
}

// One long frame costs its own time only: the frames after it keep their full slot.
TEST(FramePacer, AnOverrunFrameIsNotMadeUpByShortOnes) {
  FakeClock clock;
  FramePacer pacer = clock.Pacer();
  pacer.SetCap(60);
  std::vector<Clock::time_point> ends;
  for (int f = 0; f < 10; ++f) {
    clock.t += f == 3 ? microseconds(50000) : microseconds(1000);
    pacer.Wait();
    ends.push_back(clock.t);
  }
  for (std::size_t i = 5; i < ends.size(); ++i)
    EXPECT_GE(ends[i] - ends[i - 1], microseconds(16600)) << "frame " << i << " was rushed";
}

TEST(FramePacer, NoCapNeverSleeps) {
  FakeClock clock;
  FramePacer pacer = clock.Pacer();
  for (int fps : {0, -5}) {
    pacer.SetCap(fps);
    for (int f = 0; f < 10; ++f) pacer.Wait();
  }
  EXPECT_EQ(clock.sleeps, 0);
  EXPECT_EQ(pacer.pacedFrames(), 0);
}

}  // namespace
}  // namespace wb::test
