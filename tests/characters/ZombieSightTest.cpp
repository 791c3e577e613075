#include <gtest/gtest.h>

#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "scenes/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class ZombieSight : public EngineTest {};

// Pool zombies switch their ragdoll colliders as they come and go; every one
// must stay where a ray (an arrow, the aim) can find it.
TEST_F(ZombieSight, EveryReleasedZombieIsFoundByARayAtItsHead) {
  engine.scenes().Register("Level_1", [] { BuildLevelScene(1); });
  engine.scenes().LoadSceneImmediately("Level_1");
  LevelManager* level = LevelManager::instance;
  ASSERT_TRUE(level);
  level->zombieSpawnRate = level->minSpawnRate = 5;
  level->res = 0;
  Step(300);
  int out = 0, seen = 0;
  for (const auto& go : level->zombiePool) {
    if (!go->activeInHierarchy()) continue;
    auto* z = go->GetComponent<ZombieController>();
    ++out;
    RaycastHit hit;
    Vector3 head = z->head->transform()->position();
    if (Physics::Raycast(head + Vector3(0, 5, 0), Vector3(0, -1, 0), hit) && hit.collider &&
        hit.collider->GetComponentInParent<ZombieController>() == z)
      ++seen;
  }
  EXPECT_GE(out, 15);
  EXPECT_EQ(seen, out);
}

}  // namespace
}  // namespace wb::test
