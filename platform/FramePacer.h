#pragma once
// Holds a frame-rate cap. Called once a frame after the frame is shown, it
// waits until that frame's share of the second is over. Each deadline follows
// the one before it, so a sleep's own lateness does not pile up over a run;
// a frame that overran its deadline starts the count again from now instead
// of rushing the next ones to catch up. The clock and the wait can be
// injected (tests); by default they are the steady clock and a real sleep.
#include <chrono>
#include <functional>

namespace wb {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  struct Timing {
    std::function<Clock::time_point()> now;
    std::function<void(Clock::time_point)> sleepUntil;
  };

  FramePacer();
  explicit FramePacer(Timing timing);

  // Frames per second; 0 or less for none. A new cap starts the count again.
  void SetCap(int fps);
  int cap() const { return cap_; }
  void Wait();

  // Frames paced and their rate since the cap was set (0 before two frames).
  int pacedFrames() const { return paced_; }
  double pacedFps() const;

 private:
  Timing timing_;
  int cap_ = 0;
  Clock::duration period_{0};
  Clock::time_point deadline_{}, first_{}, last_{};
  bool started_ = false;
  int paced_ = 0;
};

}  // namespace wb
