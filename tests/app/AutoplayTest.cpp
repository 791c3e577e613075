/*
 * Loads Level_1 with the bot installed and steps it until two things have been seen: the camera
 * within half a degree of a zombie's head, and a shot counted. The loop gives up after 1500
 * frames, so a stuck bot fails the checks and does not hang.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "app/Autoplay.h"
#include "player/ShootArrow.h"
#include "scenes/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class AutoplayTest : public EngineTest {};

TEST_F(AutoplayTest, ClosesTheShopTurnsOntoTheFirstZombiesHeadAndShoots) {
  engine.scenes().Register("Level_1", [] { BuildLevelScene(1); });
  engine.scenes().LoadSceneImmediately("Level_1");
  Autoplay* bot = Autoplay::Install();
  LevelManager* level = LevelManager::instance;
  ASSERT_TRUE(level);
  ASSERT_TRUE(level->bow);
  bool aimed = false;
  for (int frame = 0; frame < 1500 && !(aimed && bot->shots > 0); ++frame) {
    Step();
    ZombieController* z = bot->target;
    if (!z || !z->head) continue;
    Transform* cam = Camera::main()->transform();
    Vector3 want = glm::normalize(z->head->transform()->position() - cam->position());
    // Rounding can lift the dot product just above 1, where acos gives NaN, so it is capped. Once
    // true, aimed stays true.
    aimed = aimed || glm::degrees(std::acos(std::min(1.0f, glm::dot(want, cam->forward())))) < 0.5f;
  }
  EXPECT_TRUE(level->windows.empty() || level->windows.front()->name() != "Shop") << "the start shop was closed";
  EXPECT_TRUE(aimed) << "the view came onto a zombie's head";
  EXPECT_GT(bot->shots, 0);
}

}  // namespace
}  // namespace wb::test
