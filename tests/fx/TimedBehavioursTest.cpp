// The timed presentation behaviours: a flash that switches itself off half a
// second after each showing (shown again before that, the first timer still
// ends it on time), and an effect that is gone after its time.
#include <vector>

#include <gtest/gtest.h>

#include "fx/DestroyOnTime.h"
#include "fx/DisableOnTime.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class TimedBehavioursTest : public EngineTest {};

// Frames are 1/60 s: 30 frames are the flash's half second.
TEST_F(TimedBehavioursTest, AFlashGoesHalfASecondAfterEachShowing) {
  struct Case {
    const char* what;
    std::vector<int> flashesAt;  // frames at which it is shown from the start again
    std::vector<int> offAt;      // frames after which it is seen off, until the next showing
  } cases[] = {
      {"once", {0}, {30}},
      {"again after it went", {0, 40}, {30, 70}},
      // The first call still ends the second showing, 30 frames after the first.
      {"again within half a second", {0, 12}, {30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* flash = GameObject::Create("Flash");
    flash->AddComponent<DisableOnTime>();
    flash->SetActive(false);
    std::vector<int> offAt;
    bool wasOn = false;
    for (int frame = 0; frame <= 100; ++frame) {
      for (int at : c.flashesAt)
        if (at == frame) DisableOnTime::Flash(flash);
      Step();
      const bool on = flash->activeSelf();
      if (wasOn && !on) offAt.push_back(frame);
      wasOn = on;
    }
    // Each switch-off lands on the frame its half second ends, give or take the frame it was shown in.
    ASSERT_EQ(offAt.size(), c.offAt.size());
    for (std::size_t i = 0; i < offAt.size(); ++i) EXPECT_NEAR(offAt[i], c.offAt[i], 1) << i;
    Destroy(flash);
    Step();
  }
}

TEST_F(TimedBehavioursTest, AnEffectIsGoneAfterItsTimeAndStaysWhileTheGameIsPaused) {
  GameObject* puff = GameObject::Create("Puff");
  puff->AddComponent<DestroyOnTime>()->time = 1;
  Ref<GameObject> seen(puff);
  Step(30);
  Time::SetTimeScale(0);
  Step(120);
  EXPECT_TRUE(seen) << "paused: game time stands";
  Time::SetTimeScale(1);
  Step(29);
  EXPECT_TRUE(seen);
  Step(3);
  EXPECT_FALSE(seen);
}

}  // namespace
}  // namespace wb::test
