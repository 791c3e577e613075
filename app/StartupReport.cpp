/*
 * Keeps one start time and a list of named step ends, so a step's length is the gap since the mark
 * before it. The list grows until the first shown frame closes it; later calls change nothing.
 */
#include "app/StartupReport.h"

#include "platform/Log.h"

namespace wb {

namespace {

std::int64_t Nanoseconds(StartupReport::Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

double Milliseconds(StartupReport::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

StartupReport::StartupReport() : started_(Clock::now()) { steps_.reserve(16); }

// Only the pointer is kept, so the name must outlive the report; a string literal does.
void StartupReport::Mark(const char* step) {
  if (!done_) steps_.push_back({step, Clock::now()});
}

void StartupReport::FrameShown(bool windowed) {
  if (done_) return;
  // Must come before done_ is set, because Mark ignores calls after that.
  Mark("first frame");
  done_ = true;
  windowed_ = windowed;
  Log::Info("first frame {:.0f} ms after start ({})", firstFrameSeconds() * 1000, windowed ? "window" : "headless");
}

double StartupReport::firstFrameSeconds() const {
  if (steps_.empty()) return 0;
  return std::chrono::duration<double>(steps_.back().end - started_).count();
}

Json StartupReport::ToJson() const {
  Json steps = Json::array();
  Clock::time_point from = started_;
  for (const Step& s : steps_) {
    // Ends at 5 ms and 12 ms after the start are written as 5 and 7.
    steps.push_back({{"step", s.name}, {"ms", Milliseconds(s.end - from)}});
    from = s.end;
  }
  Json j = {{"window", windowed_},
            {"firstFrameMs", firstFrameSeconds() * 1000},
            {"mainNs", Nanoseconds(started_)},
            {"firstFrameNs", steps_.empty() ? 0 : Nanoseconds(steps_.back().end)},
            {"steps", steps}};
  return j;
}

}  // namespace wb
