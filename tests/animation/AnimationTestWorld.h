#pragma once
// A character with an Animator and a component whose operations the
// animation events call, plus a capture of warning lines.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

struct EventCall {
  std::string name;
  float time;  // game time of the call
};

class EventReceiver : public Component {
 public:
  std::vector<EventCall> calls;
  void Hit() { calls.push_back({"Hit", Time::time()}); }
  void Kiss() { calls.push_back({"Kiss", Time::time()}); }
  int Count(const std::string& n) const {
    int c = 0;
    for (const auto& e : calls) c += e.name == n;
    return c;
  }
};

// Collects what the log prints while it lives.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(text_)) {
    sink_->set_pattern("%v");
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, sink_);
  }
  int Lines(const std::string& containing) const {
    std::istringstream in(text_.str());
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(containing) != std::string::npos;
    return n;
  }

 private:
  std::ostringstream text_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

class AnimatorTest : public EngineTest {
 protected:
  ~AnimatorTest() override { engine.Shutdown(); }
  // An object with an Animator on `controller` and a bound receiver.
  Animator* Make(AnimatorControllerPtr controller) {
    GameObject* go = engine.CreateObject("Zombie");
    receiver = go->AddComponent<EventReceiver>();
    Animator* a = go->AddComponent<Animator>();
    a->SetController(std::move(controller));
    a->Bind("Hit", receiver, &EventReceiver::Hit);
    a->Bind("Kiss", receiver, &EventReceiver::Kiss);
    return a;
  }
  // Steps until `seconds` of game time have passed (at the fixed frame time).
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  static constexpr float kFrame = 1.0f / 60.0f;
  EventReceiver* receiver = nullptr;
};

}  // namespace wb::test
