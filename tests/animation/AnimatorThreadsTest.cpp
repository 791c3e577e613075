// A crowd of animators stepped with four threads plays as with one: the same
// events, in the same order, all called on the frame's own thread, the same
// states and times; an event an operation answers from another animator
// still sees the world as the one-by-one walk leaves it. An animator whose
// controller changes under it, and parameters set every frame, still
// move the state machine when they should.
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/animation/AnimationSystem.h"
#include "tests/animation/AnimationTestWorld.h"

namespace wb::test {
namespace {

struct Call {
  int who;
  const char* what;
  int frame;
  bool onFrameThread;
  bool operator==(const Call& o) const {
    return who == o.who && std::strcmp(what, o.what) == 0 && frame == o.frame && onFrameThread == o.onFrameThread;
  }
};

struct CallLog {
  std::thread::id frameThread = std::this_thread::get_id();
  std::vector<Call> calls;
};

// Walks, and strikes while "isHitting"; each blow lands at 0.4 of the
// strike; "Groan" at 0.7 is bound on some of the crowd only.
AnimatorControllerPtr CrowdController() {
  auto c = std::make_shared<AnimatorController>("crowd");
  c->AddBool("isHitting");
  c->AddTrigger("stagger");
  c->AddState("Walk", {.length = 1.0f});
  c->AddState("Strike", {.length = 0.5f});
  c->AddState("Stagger", {.length = 0.3f, .loop = false});
  c->AddEvent("Strike", "Hit", 0.4f);
  c->AddEvent("Strike", "Groan", 0.7f);
  c->AddTransition("Walk", "Strike", {IfTrue("isHitting")}, {.duration = 0.1f});
  c->AddTransition("Strike", "Walk", {IfFalse("isHitting")}, {.duration = 0.1f});
  c->AddTransition("Any", "Stagger", {IfTrue("stagger")});
  c->AddTransition("Stagger", "Walk", {}, {.exitTime = 1.0f});
  return c;
}

// One of the crowd, driven from its Update as the game's characters are: it
// strikes in bursts of its own rhythm; some blows stagger a neighbour, one
// stepped before it or one stepped after it.
class Striker : public Component {
 public:
  int index = 0;
  CallLog* log = nullptr;
  Animator* self = nullptr;
  Animator* prev = nullptr;
  Animator* next = nullptr;
  void Update() override {
    const int frame = Time::frameCount();
    self->SetBool("isHitting", (frame / (20 + index % 7) + index) % 3 == 0);
  }
  void Record(const char* what) {
    log->calls.push_back({index, what, Time::frameCount(), std::this_thread::get_id() == log->frameThread});
  }
  void Hit() {
    Record("Hit");
    if (next && index % 5 == 0) next->SetTrigger("stagger");
    if (prev && index % 5 == 1) prev->SetTrigger("stagger");
  }
  void Groan() { Record("Groan"); }
};

struct CrowdRun {
  std::vector<Call> calls;
  std::vector<std::uint32_t> states;
  std::vector<float> times;
  std::uint64_t pooledSteps = 0;
};

CrowdRun PlayCrowd(int threads, int count, int frames) {
  EngineConfig config = HeadlessConfig();
  config.threads = threads;
  Engine engine(config);
  AnimatorControllerPtr controller = CrowdController();
  CallLog log;
  std::vector<Striker*> crowd;
  for (int i = 0; i < count; ++i) {
    GameObject* go = engine.CreateObject("Zombie");
    auto* s = go->AddComponent<Striker>();
    s->index = i;
    s->log = &log;
    s->self = go->AddComponent<Animator>();
    s->self->SetController(controller);
    s->self->speed = 0.9f + 0.01f * static_cast<float>(i % 13);
    s->self->Bind("Hit", s, &Striker::Hit);
    if (i % 3 == 0) s->self->Bind("Groan", s, &Striker::Groan);
    crowd.push_back(s);
  }
  for (int i = 0; i + 1 < count; ++i) {
    crowd[i]->next = crowd[i + 1]->self;
    crowd[i + 1]->prev = crowd[i]->self;
  }
  engine.StepFrames(frames);
  CrowdRun run;
  run.calls = log.calls;
  for (Striker* s : crowd) {
    run.states.push_back(s->self->currentStateHash());
    run.times.push_back(s->self->normalizedTime());
  }
  run.pooledSteps = AnimationSystem::Get().pooledSteps();
  engine.Shutdown();
  return run;
}

TEST(AnimatorThreads, ACrowdOnFourThreadsFiresTheSameEventsInTheSameOrderOnTheFrameThread) {
  constexpr int kCount = 160, kFrames = 240;
  const CrowdRun one = PlayCrowd(1, kCount, kFrames);
  const CrowdRun four = PlayCrowd(4, kCount, kFrames);
  // Whether a worker or the frame's thread ran the pool's jobs is up to the
  // scheduler; that the steps went to the pool is not.
  ASSERT_GT(four.pooledSteps, 0u) << "the walking crowd's steps should be shared out";
  ASSERT_GT(one.calls.size(), 200u);
  EXPECT_EQ(one.calls, four.calls);
  for (const Call& c : four.calls) ASSERT_TRUE(c.onFrameThread) << c.what << " of " << c.who << " at frame " << c.frame;
  EXPECT_EQ(one.states, four.states);
  EXPECT_EQ(one.times, four.times);
}

// The unbound "Groan" is logged once and skipped on the shared path; bound
// later, it fires at its next crossing, once a loop, on the frame's thread.
TEST(AnimatorThreads, AnEventBoundLaterFiresFromTheFrameThread) {
  EngineConfig config = HeadlessConfig();
  config.threads = 4;
  Engine engine(config);
  AnimatorControllerPtr controller = CrowdController();
  LogCapture log;
  std::vector<Animator*> crowd;
  for (int i = 0; i < 64; ++i) {
    auto* a = engine.CreateObject("Zombie")->AddComponent<Animator>();
    a->SetController(controller);
    a->SetBool("isHitting", true);
    a->Play("Strike");
    crowd.push_back(a);
  }
  auto* receiver = crowd[40]->gameObject()->AddComponent<EventReceiver>();
  std::thread::id caller;
  crowd[40]->BindCall("Hit", receiver, [&] { receiver->Hit(); });
  engine.StepFrames(60);  // two loops of the strike
  EXPECT_EQ(receiver->Count("Hit"), 2);
  EXPECT_EQ(receiver->Count("Kiss"), 0);
  EXPECT_EQ(log.Lines("'Groan'"), 1);

  crowd[40]->BindCall("Groan", receiver, [&] {
    caller = std::this_thread::get_id();
    receiver->Kiss();
  });
  engine.StepFrames(60);
  EXPECT_EQ(receiver->Count("Kiss"), 2);
  EXPECT_EQ(caller, std::this_thread::get_id());
  EXPECT_GT(AnimationSystem::Get().pooledSteps(), 0u);
  engine.Shutdown();
}

// Parameters set every frame to the value they had leave the state machine
// alone; each kind of change moves it on the next frame, and an exit time
// still ends a state while nothing changes.
struct SetterCase {
  const char* name;
  float speed;  // held for a while first
  bool armed;
  void (*change)(Animator&);
  const char* expected;
};

AnimatorControllerPtr SetterController() {
  auto c = std::make_shared<AnimatorController>("setter");
  c->AddFloat("speed", 0.0f);
  c->AddBool("armed", false);
  c->AddTrigger("jump");
  c->AddState("Idle", {.length = 1.0f});
  c->AddState("Run", {.length = 1.0f});
  c->AddState("Aim", {.length = 1.0f});
  c->AddState("Jump", {.length = 0.5f, .loop = false});
  c->AddTransition("Idle", "Run", {IfGreater("speed", 0.5f), IfFalse("armed")});
  c->AddTransition("Idle", "Aim", {IfTrue("armed"), IfLess("speed", 0.5f)});
  c->AddTransition("Idle", "Jump", {IfTrue("jump")});
  c->AddTransition("Jump", "Idle", {}, {.exitTime = 1.0f});
  return c;
}

class ParameterChanges : public AnimatorTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(ParameterChanges, MoveTheStateOnTheNextFrame) {
  const SetterCase& p = GetParam();
  Animator* a = Make(SetterController());
  for (int i = 0; i < 30; ++i) {
    a->SetFloat("speed", p.speed);
    a->SetBool("armed", p.armed);
    a->ResetTrigger("jump");
    Step();
  }
  ASSERT_TRUE(a->IsInState("Idle"));
  p.change(*a);
  Step();
  EXPECT_TRUE(a->IsInState(p.expected)) << "now in " << a->currentStateName();
  if (std::strcmp(p.expected, "Jump") == 0) {
    StepSeconds(0.6f);  // no parameter changes: the exit time alone ends it
    EXPECT_TRUE(a->IsInState("Idle"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Setters, ParameterChanges,
    ::testing::Values(SetterCase{"float", 0, false, [](Animator& a) { a.SetFloat("speed", 1.0f); }, "Run"},
                      SetterCase{"bool", 0, false, [](Animator& a) { a.SetBool("armed", true); }, "Aim"},
                      SetterCase{"trigger", 0, false, [](Animator& a) { a.SetTrigger("jump"); }, "Jump"},
                      // Held where neither way out holds, then one condition changes.
                      SetterCase{"second condition", 1, true, [](Animator& a) { a.SetBool("armed", false); }, "Run"},
                      SetterCase{"negative zero", 0, false, [](Animator& a) { a.SetFloat("speed", -0.0f); }, "Idle"}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n) ch = ch == ' ' ? '_' : ch;
      return n;
    });

// A controller that gains a transition and an event while it is played is
// followed from the next frame.
TEST_F(AnimatorTest, AControllerThatGrowsWhilePlayedIsFollowed) {
  auto c = std::const_pointer_cast<AnimatorController>(SetterController());
  Animator* a = Make(c);
  Step(10);
  ASSERT_TRUE(a->IsInState("Idle"));
  c->AddState("Rest", {.length = 1.0f});
  c->AddTransition("Idle", "Rest", {IfLess("speed", 0.5f)});
  c->AddEvent("Rest", "Hit", 0.5f);
  Step();
  EXPECT_TRUE(a->IsInState("Rest"));
  StepSeconds(1.0f);
  EXPECT_EQ(receiver->Count("Hit"), 1);
}

// Names are told apart by every byte, at every length, and a missing one is
// logged once as before.
TEST_F(AnimatorTest, ParametersAreFoundByTheirWholeName) {
  const std::vector<std::string> names = {"", "a", "ab", "abc", "axc", "abcd", "abcde", "abcdf", "isHitting",
                                          "isHittinG", "isFloating", "IsFloating", "walk", "pace", "Walk",
                                          "aVeryLongParameterNameA", "aVeryLongParameterNameB",
                                          "aVeryLongPXrameterNameA", "sixteen_bytes_ok", "sixteen_bytes_oK",
                                          "sixteen_Bytes_ok"};
  auto c = std::make_shared<AnimatorController>("names");
  for (const std::string& n : names) ASSERT_GE(c->AddFloat(n), 0) << n;
  EXPECT_LT(c->AddFloat("isHitting"), 0);  // twice
  c->AddState("Idle");
  LogCapture log;
  Animator* a = Make(c);
  for (std::size_t i = 0; i < names.size(); ++i) a->SetFloat(std::string(names[i]), static_cast<float>(i + 1));
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(a->GetFloat(names[i]), static_cast<float>(i + 1)) << names[i];
  for (int i = 0; i < 3; ++i) a->SetFloat("aVeryLongParameterNameC", 9);
  EXPECT_EQ(a->GetFloat("isHittin"), 0.0f);
  EXPECT_EQ(log.Lines("'aVeryLongParameterNameC'"), 1);
  EXPECT_EQ(log.Lines("'isHittin'"), 1);
}

}  // namespace
}  // namespace wb::test
