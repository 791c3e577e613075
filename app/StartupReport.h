#pragma once
// Times the cold start: each step of the boot from main() to the first
// presented frame, on the monotonic clock (shared with the process that
// launched us, so a launcher can add the time before main()). Written as JSON
// by --startup-report; one log line either way.
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/Json.h"

namespace wb {

class StartupReport {
 public:
  using Clock = std::chrono::steady_clock;

  StartupReport();
  // The end of one step of the boot; the first frame's marks close it.
  void Mark(const char* step);
  // Called after every presented frame; only the first one counts.
  void FrameShown(bool windowed);
  bool done() const { return done_; }
  double firstFrameSeconds() const;
  Json ToJson() const;

 private:
  struct Step {
    const char* name;
    Clock::time_point end;
  };
  Clock::time_point started_;
  std::vector<Step> steps_;
  bool done_ = false;
  bool windowed_ = false;
};

}  // namespace wb
