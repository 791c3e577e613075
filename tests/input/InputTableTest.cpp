// The input table as outside data: read from the assets folder the game is
// pointed at, every number within its range.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace wb {
namespace {

// Points WALLBOW_ASSETS at a fresh folder holding `input.json` while it lives.
class AssetsOverride {
 public:
  // The unnamed stream is destroyed at the end of its statement, so the file is flushed and closed
  // before anything reads it. The old value is copied into a string because a later setenv may
  // invalidate the pointer getenv returned.
  explicit AssetsOverride(const std::string& inputJson) {
    std::ofstream(dir_.path() / "input.json") << inputJson;
    if (const char* old = std::getenv("WALLBOW_ASSETS")) old_ = old, hadOld_ = true;
    setenv("WALLBOW_ASSETS", dir_.path().c_str(), 1);
  }
  // hadOld_ tells a variable that was unset from one set to an empty string: the first is removed
  // again, the second is put back.
  ~AssetsOverride() { hadOld_ ? setenv("WALLBOW_ASSETS", old_.c_str(), 1) : unsetenv("WALLBOW_ASSETS"); }

 private:
  test::TempDir dir_;
  std::string old_;
  bool hadOld_ = false;
};

// Captures what is logged during its lifetime by adding a sink to spdlog's default logger, whose
// other sinks stay in place. Lines logged before construction are missed, so it has to exist
// before the call being tested.
class LogLines {
 public:
  LogLines() { spdlog::default_logger()->sinks().push_back(sink_); }
  ~LogLines() { std::erase(spdlog::default_logger()->sinks(), sink_); }
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& l : sink_->last_formatted()) n += l.find(part) != std::string::npos;
    return n;
  }

 private:
  // The ring keeps the last 64 lines; once more are logged, the oldest drop out and Count no
  // longer sees them.
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
};

TEST(InputTable, TheGameReadsItFromTheAssetsOverride) {
  AssetsOverride assets(R"({"buttons":[{"name":"Fire1","keys":["q"]}]})");
  Engine engine(test::HeadlessConfig());
  InputSystem::Get().InjectKey(KeyCode::Q, true);
  engine.StepFrames(1);
  EXPECT_TRUE(Input::GetButton("Fire1")) << "Fire1 is q in the overriding table";
  // Q has to come up before left ctrl goes down, or Fire1 would still read true through q and the
  // last check would say nothing about the shipped table.
  InputSystem::Get().InjectKey(KeyCode::Q, false);
  InputSystem::Get().InjectKey(KeyCode::LeftControl, true);
  engine.StepFrames(1);
  EXPECT_FALSE(Input::GetButton("Fire1")) << "the shipped table (left ctrl) is not read";
}

// Each extreme number was once taken as it was: the mouse then turned the
// view by 1e30 per pixel and the bot killed nothing.
TEST(InputTable, ANumberOutOfItsRangeLogsOneLineAndReadsAsTheBuiltInValue) {
  // Nine numbers are bad: three on Mouse X, one on Horizontal, two on Odd, then a, leftx and the
  // trigger threshold. 4294967296 is 2 to the 32nd, which cut down to 32 bits would pass for
  // button 0.
  AssetsOverride assets(R"({
    "axes": [
      {"name": "Mouse X", "mouseAxis": 0, "sensitivity": 1e30, "gravity": -5, "dead": 1.5},
      {"name": "Horizontal", "negative": ["left"], "positive": ["right"], "joystickAxis": 99999, "sensitivity": 3},
      {"name": "Odd", "mouseAxis": 7, "joystickAxis": 2.5}
    ],
    "controller": {"buttons": {"a": 4294967296, "b": 1}, "axes": {"leftx": -1, "lefty": 1},
                   "triggerButtonThreshold": 0}
  })");
  Engine engine(test::HeadlessConfig());  // sets up the log first
  LogLines log;
  InputSystem& in = InputSystem::Get();
  EXPECT_EQ(log.Count("outside"), 9) << "one line for each bad number";
  EXPECT_EQ(log.Count("axis 'Mouse X' sensitivity is 1e+30, outside 0..100"), 1);

  // The first move only sets a known position, so the second gives a delta of 110 - 100 = 10 px
  // wherever the pointer was before.
  in.InjectMouseMove({100, 100});
  engine.StepFrames(1);
  in.InjectMouseMove({110, 100});
  engine.StepFrames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f) << "10 px at the built-in 0.1 per px";

  const InputConfig& c = in.config();
  EXPECT_EQ(c.axes[1].joystickAxis, 0) << "the built-in Horizontal stick";
  EXPECT_EQ(c.axes[2].mouseAxis, -1);
  EXPECT_EQ(c.axes[2].joystickAxis, -1);
  EXPECT_EQ(c.ControllerButton("a"), -1) << "an out-of-range number leaves the name unmapped";
  EXPECT_EQ(c.ControllerButton("b"), 1);
  EXPECT_EQ(c.ControllerAxis("leftx"), -1);
  EXPECT_FLOAT_EQ(c.triggerButtonThreshold, 0.5f);
}

TEST(InputTable, ATableOverItsLimitsIsRefusedWhole) {
  std::string manyAxes = R"({"axes":[)";
  // Counting up to and including the limit makes one entry too many: i from 0 to 64 gives 65 axes,
  // and the key loop below gives 17 in the same way.
  for (std::size_t i = 0; i <= InputConfig::kMaxEntries; ++i) manyAxes += (i ? "," : "") + std::string(R"({"name":"A"})");
  manyAxes += "]}";
  std::string manyKeys = R"({"buttons":[{"name":"Fire1","keys":[)";
  for (std::size_t i = 0; i <= InputConfig::kMaxKeys; ++i) manyKeys += (i ? "," : "") + std::string(R"("q")");
  manyKeys += "]}]}";
  const std::string longName = R"({"buttons":[{"name":")" + std::string(InputConfig::kMaxNameBytes + 1, 'n') + R"("}]})";
  const std::string huge = R"({"pad":")" + std::string(InputConfig::kMaxFileBytes, ' ') + R"("})";
  struct Case {
    const std::string& text;
    const char* reason;
  };
  for (const Case& c : {Case{manyAxes, "axes has 65 entries, at most 64"}, Case{manyKeys, "keys has 17 entries"},
                        Case{longName, "a name of 65 bytes"}, Case{huge, "larger than 1024 KiB"}}) {
    test::TempDir dir;
    std::ofstream(dir.path() / "input.json") << c.text;
    LogLines log;
    InputConfig read = InputConfig::LoadOrDefaults(dir.path() / "input.json");
    EXPECT_EQ(log.Count(c.reason), 1) << c.reason;
    EXPECT_EQ(log.Count("using the built-in table"), 1) << c.reason;
    EXPECT_EQ(read.axes.size(), InputConfig::Defaults().axes.size()) << c.reason;
  }
}

}  // namespace
}  // namespace wb
