// Animation events: once per loop at their times, at any speed, across frame
// jumps, from a state played part-way, and a misspelt name.
#include <gtest/gtest.h>

#include "tests/animation/AnimationTestWorld.h"

namespace wb::test {
namespace {

// "Attack": a 1 s loop with Hit at 0.25 and Kiss at 0.75; "BackFlip": 0.5 s,
// once, with Kiss at its very end.
AnimatorControllerPtr AttackController() {
  auto c = std::make_shared<AnimatorController>("zombie");
  c->AddState("Attack", {.length = 1.0f, .loop = true});
  c->AddState("BackFlip", {.length = 0.5f, .loop = false});
  c->AddEvent("Attack", "Hit", 0.25f);
  c->AddEventAtSeconds("Attack", "Kiss", 0.75f);
  c->AddEvent("BackFlip", "Kiss", 1.0f);
  return c;
}

struct LoopCase {
  const char* state;
  float speed;
  float seconds;
  int hits, kisses;
  float firstHitAt;  // game time of the first Hit (< 0: none)
};

class EventsPerLoop : public AnimatorTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(EventsPerLoop, FireOncePerLoopAtTheirTimes) {
  const LoopCase& p = GetParam();
  Animator* a = Make(AttackController());
  a->Play(p.state);
  a->speed = p.speed;
  StepSeconds(p.seconds);
  EXPECT_EQ(receiver->Count("Hit"), p.hits);
  EXPECT_EQ(receiver->Count("Kiss"), p.kisses);
  // Hit and Kiss alternate: no loop fires one of them twice.
  if (std::string(p.state) == "Attack") {
    for (std::size_t i = 1; i < receiver->calls.size(); ++i)
      EXPECT_NE(receiver->calls[i].name, receiver->calls[i - 1].name);
  }
  if (p.firstHitAt >= 0) {
    ASSERT_GT(receiver->Count("Hit"), 0);
    EXPECT_NEAR(receiver->calls.front().time, p.firstHitAt, kFrame + 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, EventsPerLoop,
                         ::testing::Values(LoopCase{"Attack", 1, 1.0f, 1, 1, 0.25f},
                                           LoopCase{"Attack", 1, 3.0f, 3, 3, 0.25f},
                                           LoopCase{"Attack", 2, 1.0f, 2, 2, 0.125f},
                                           LoopCase{"Attack", 2, 3.0f, 6, 6, 0.125f},
                                           LoopCase{"Attack", 0.5f, 1.0f, 1, 0, 0.5f},
                                           LoopCase{"Attack", 0, 2.0f, 0, 0, -1},
                                           // A non-looping state fires its end event once, then holds.
                                           LoopCase{"BackFlip", 1, 2.0f, 0, 1, -1},
                                           LoopCase{"BackFlip", 3, 2.0f, 0, 1, -1}));

TEST_F(AnimatorTest, OneLongFrameFiresEveryCrossedEventInOrder) {
  Animator* a = Make(AttackController());
  a->Play("Attack");
  engine.Step(2.6f);  // crosses 0.25, 0.75, 1.25, 1.75, 2.25
  std::vector<std::string> names;
  for (const auto& c : receiver->calls) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Hit", "Kiss", "Hit", "Kiss", "Hit"}));
  EXPECT_NEAR(a->normalizedTime(), 2.6f, 1e-4f);
}

TEST_F(AnimatorTest, PlayFromANormalisedTimeSkipsEarlierEventsThatLoop) {
  Animator* a = Make(AttackController());
  a->Play("Attack", 0.5f);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-6f);
  StepSeconds(0.5f);  // 0.5 -> 1.0: only Kiss at 0.75
  EXPECT_EQ(receiver->Count("Hit"), 0);
  EXPECT_EQ(receiver->Count("Kiss"), 1);
  StepSeconds(0.5f);  // next loop reaches Hit at 0.25 again
  EXPECT_EQ(receiver->Count("Hit"), 1);
}

TEST_F(AnimatorTest, PlayingTheSameStateEveryFrameDoesNotRestartIt) {
  Animator* a = Make(AttackController());
  for (int i = 0; i < 90; ++i) {
    a->Play("Attack");
    Step();
  }
  EXPECT_NEAR(a->normalizedTime(), 1.5f, 1e-3f);
  EXPECT_EQ(receiver->Count("Hit"), 2);
  a->Play("Attack", 0);  // an explicit time restarts
  EXPECT_EQ(a->normalizedTime(), 0);
}

TEST_F(AnimatorTest, MisspeltEventIsLoggedOnceAndNothingElseHappens) {
  auto c = std::make_shared<AnimatorController>("zombie");
  c->AddState("Attack", {.length = 0.5f});
  c->AddEvent("Attack", "Hitt", 0.5f);
  c->AddEvent("Attack", "Hit", 0.6f);
  LogCapture log;
  Animator* a = Make(c);
  StepSeconds(3.0f);  // six loops
  EXPECT_EQ(log.Lines("'Hitt'"), 1);
  EXPECT_EQ(receiver->Count("Hit"), 6);  // the good event beside it still fires
  EXPECT_EQ(receiver->calls.size(), 6u);
  EXPECT_TRUE(a->IsInState("Attack"));
}

TEST_F(AnimatorTest, EventWhoseTargetDiedIsSkipped) {
  Animator* a = Make(AttackController());
  a->Play("Attack");
  engine.Destroy(receiver);
  Step();
  StepSeconds(2.0f);
  EXPECT_NEAR(a->normalizedTime(), 2.0f + kFrame, 0.02f);
}

TEST_F(AnimatorTest, OperationThatPlaysAnotherStateStopsTheRestOfTheFrame) {
  Animator* a = Make(AttackController());
  a->BindCall("Hit", receiver, [a] { a->Play("BackFlip"); });
  a->Play("Attack");
  engine.Step(2.0f);  // would cross Hit, Kiss, Hit, Kiss
  EXPECT_TRUE(a->IsInState("BackFlip"));
  EXPECT_EQ(receiver->Count("Kiss"), 0);
}

}  // namespace
}  // namespace wb::test
