#include "platform/FramePacer.h"

#include <thread>
#include <utility>

namespace wb {

FramePacer::FramePacer()
    : FramePacer(Timing{[] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }}) {}

FramePacer::FramePacer(Timing timing) : timing_(std::move(timing)) {}

void FramePacer::SetCap(int fps) {
  cap_ = fps > 0 ? fps : 0;
  period_ = cap_ > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap_)) : Clock::duration{0};
  started_ = false;
  paced_ = 0;
}

void FramePacer::Wait() {
  if (cap_ <= 0) return;
  const Clock::time_point now = timing_.now();
  if (!started_) {
    // The first frame sets the beat: its slot ends one period from now.
    started_ = true;
    deadline_ = now;
    first_ = now;
  }
  deadline_ += period_;
  if (deadline_ < now) deadline_ = now;  // overran: no burst of short frames after it
  if (deadline_ > now) timing_.sleepUntil(deadline_);
  last_ = timing_.now();
  ++paced_;
}

double FramePacer::pacedFps() const {
  const double seconds = std::chrono::duration<double>(last_ - first_).count();
  return paced_ > 1 && seconds > 0 ? paced_ / seconds : 0;
}

}  // namespace wb
