// Timed routines and delayed calls: when they resume, and when they end.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Counts live routine frames, so a test can tell a routine's locals were freed.
struct Guard {
  // The count rises when the routine body first runs and falls when its frame is destroyed,
  // whether it finished or was stopped while waiting.
  explicit Guard(int* live) : live_(live) { ++*live_; }
  ~Guard() { --*live_; }
  int* live_;
};

class Runner : public Component {
 public:
  int steps = 0;
  int fired = 0;
  int live = 0;

  Routine Seconds(float s) {
    Guard g(&live);
    co_await WaitForSeconds(s);
    ++steps;
  }
  Routine Realtime(float s) {
    co_await WaitForSecondsRealtime(s);
    ++steps;
  }
  // Never ends by itself; it only goes away when it is stopped or its owner is switched off or
  // destroyed.
  Routine EveryFrame() {
    Guard g(&live);
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
  Routine StopsItself() {
    co_await NextFrame();
    ++steps;
    // The routine is still executing when it is stopped here, so its frame has to survive until
    // the next co_await, where it ends.
    StopAllCoroutines();
    co_await NextFrame();
    ++steps;  // never reached
  }
  Routine Child() {
    co_await WaitForSeconds(0.5f);
    steps += 10;
  }
  Routine Parent() {
    // The parent resumes only after the child has added its 10, so a finished pair leaves steps at
    // 11.
    co_await Child();
    ++steps;
  }
  void Fire() { ++fired; }
};

class RoutineTest : public EngineTest {
 protected:
  // The engine belongs to the base class and is ready before this initializer runs.
  Runner* runner = engine.CreateObject("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  runner->StartCoroutine(runner->EveryFrame());
  // StartCoroutine runs the body up to its first wait before returning, so the count is 1 before
  // any frame; three frames then bring it to 4.
  EXPECT_EQ(runner->steps, 1);
  Step(3);
  EXPECT_EQ(runner->steps, 4);
}

TEST_F(RoutineTest, WaitForSecondsCountsGameTimeAndStopsAtTimeScaleZero) {
  runner->StartCoroutine(runner->Seconds(1.0f));
  Step(59);
  EXPECT_EQ(runner->steps, 0);
  engine.SetTimeScale(0);
  Step(600);
  EXPECT_EQ(runner->steps, 0);
  engine.SetTimeScale(1);
  // The 59 frames before the pause and these two make 61, just past one second; the 600 paused
  // frames count for nothing.
  Step(2);
  EXPECT_EQ(runner->steps, 1);
}

TEST_F(RoutineTest, NextFrameAndRealtimeWaitsRunWhilePaused) {
  engine.SetTimeScale(0);
  runner->StartCoroutine(runner->EveryFrame());
  runner->StartCoroutine(runner->Realtime(0.5f));
  Step(31);
  // One run at the start, one in each of the 31 frames, and one from the realtime wait, which ends
  // after half a second despite the pause.
  EXPECT_EQ(runner->steps, 1 + 31 + 1);
}

TEST_F(RoutineTest, SwitchingTheObjectOffEndsItsRoutinesForGood) {
  runner->StartCoroutine(runner->EveryFrame());
  Step(2);
  runner->gameObject()->SetActive(false);
  EXPECT_EQ(runner->live, 0);  // the routine's locals are gone
  runner->gameObject()->SetActive(true);
  int before = runner->steps;
  Step(5);
  EXPECT_EQ(runner->steps, before);
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
  runner->StartCoroutine(runner->EveryFrame());
  runner->SetEnabled(false);
  Step(2);
  // One run at the start plus two frames: disabling the component does not stop the routine,
  // unlike switching the object off.
  EXPECT_EQ(runner->steps, 3);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  int* live = &runner->live;
  int seen = 0;
  runner->StartCoroutine(runner->Seconds(100.0f));
  runner->StartCoroutine(runner->EveryFrame());
  // The counter is a member of the runner, so it is read before the object goes. After the Step
  // only the engine's own count may be asked.
  seen = *live;
  EXPECT_EQ(seen, 2);
  Destroy(runner->gameObject());
  Step();
  EXPECT_EQ(engine.pendingRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfSafely) {
  runner->StartCoroutine(runner->StopsItself());
  Step(5);
  EXPECT_EQ(runner->steps, 1);
  EXPECT_EQ(engine.pendingRoutineCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAChildRoutineWaitsForItsEnd) {
  runner->StartCoroutine(runner->Parent());
  // Half a second is 30 frames, so after 29 the child is still waiting and the parent has not
  // moved on.
  Step(29);
  EXPECT_EQ(runner->steps, 0);
  Step(3);
  EXPECT_EQ(runner->steps, 11);
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatOne) {
  RoutineId a = runner->StartCoroutine(runner->EveryFrame());
  runner->StartCoroutine(runner->Seconds(0.1f));
  runner->StopCoroutine(a);
  Step(10);
  EXPECT_EQ(runner->steps, 2);  // one from a's first run, one from the timed routine
}

TEST_F(RoutineTest, InvokeFiresOnceAfterItsDelayInGameTime) {
  runner->Invoke(&Runner::Fire, 0.5f);
  EXPECT_TRUE(runner->IsInvoking(&Runner::Fire));
  Step(29);
  EXPECT_EQ(runner->fired, 0);
  engine.SetTimeScale(0);
  Step(100);
  EXPECT_EQ(runner->fired, 0);
  engine.SetTimeScale(1);
  Step(2);
  EXPECT_EQ(runner->fired, 1);
  Step(60);
  EXPECT_EQ(runner->fired, 1);
  // Without an argument the question covers any pending call of this component, so a fired call
  // must leave no entry behind.
  EXPECT_FALSE(runner->IsInvoking());
}

TEST_F(RoutineTest, InvokeKeepsRunningWhileTheObjectIsOff) {
  runner->Invoke(&Runner::Fire, 0.2f);
  // Unlike a routine, a delayed call survives its object being switched off. It is due after 12
  // frames, well within the 20 stepped.
  runner->gameObject()->SetActive(false);
  Step(20);
  EXPECT_EQ(runner->fired, 1);
}

TEST_F(RoutineTest, InvokeRepeatingAndCancel) {
  runner->InvokeRepeating(&Runner::Fire, 0.0f, 0.25f);
  Step(61);  // just over 1 s: at 0 (first frame), 0.25, 0.5, 0.75, 1.0
  EXPECT_EQ(runner->fired, 5);
  runner->CancelInvoke(&Runner::Fire);
  Step(60);
  EXPECT_EQ(runner->fired, 5);
}

TEST_F(RoutineTest, DestroyingTheOwnerCancelsItsDelayedCalls) {
  runner->Invoke(&Runner::Fire, 0.1f);
  // The object goes at the end of the first frame, before the call is due at about the sixth, so
  // the call has to be dropped with its owner.
  Destroy(runner->gameObject());
  Step(30);
  EXPECT_EQ(engine.pendingInvokeCount(), 0u);
}

}  // namespace
}  // namespace wb::test
