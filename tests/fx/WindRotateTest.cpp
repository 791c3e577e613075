// The windmill minigame's sails turn about their own forward axis at the
// rate its file gives, and the zombies riding them turn with them.
#include <gtest/gtest.h>

#include "fx/WindRotate.h"
#include "minigames/ZombieWindmill.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class WindRotateTest : public EngineTest {};

TEST_F(WindRotateTest, TheWindmillsSailsTurnAtTheirRateAndCarryTheirRiders) {
  Log::Configure({}, "error");
  RegisterGameScenes(engine.scenes());
  ASSERT_TRUE(engine.scenes().LoadSceneImmediately("Minigame_Windmill"));
  Step();
  WindRotate* sails = engine.FindObjectOfType<WindRotate>();
  ASSERT_TRUE(sails);
  EXPECT_FLOAT_EQ(sails->speed, 12) << "from assets/minigames/minigame_windmill.json";
  ZombieWindmill* rider = engine.FindObjectOfType<ZombieWindmill>();
  ASSERT_TRUE(rider);
  const Quaternion start = sails->transform()->rotation();
  const Vector3 axis = sails->transform()->forward();
  const Vector3 riderFrom = rider->transform()->position();
  Step(60);
  EXPECT_NEAR(Quat::Angle(start, sails->transform()->rotation()), 12, 0.3f) << "degrees in one second";
  EXPECT_LT(glm::length(glm::cross(axis, sails->transform()->forward())), 1e-3f) << "about its own forward axis";
  EXPECT_GT(glm::distance(riderFrom, rider->transform()->position()), 0.1f);
}

}  // namespace
}  // namespace wb::test
