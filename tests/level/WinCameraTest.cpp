#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "characters/PeasantController.h"
#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "level/CubicBezier.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

Transform* Bone(Transform* t, std::string_view name) {
  if (t->gameObject()->name() == name) return t;
  for (Transform* c : t->children())
    if (Transform* found = Bone(c, name)) return found;
  return nullptr;
}

class WinCameraTest : public EngineTest {
 protected:
  WinCameraTest() { RegisterGameScenes(engine.scenes()); }

  // Every zombie of the level released and shot in the head, as the bow would.
  void ShootEveryZombie(LevelManager& level) {
    for (const Ref<GameObject>& z : level.totalZombies) {
      z->SetActive(true);
      auto* zombie = z->GetComponent<ZombieController>();
      if (!zombie || zombie->dead) continue;
      zombie->Dead(true);
      if (auto* ragdoll = z->GetComponent<RagdollController>()) ragdoll->ActivateRagdoll({0, 0, 5}, nullptr);
    }
  }
};

// A head nearer than this to the lens fills the view behind the win window.
constexpr float kHeadMargin = 2.5f;

TEST_F(WinCameraTest, TheFlightToThePrincessKeepsClearOfEveryVillagersHead) {
  for (const char* scene : {"Level_1", "Level_9"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately(scene));
    LevelManager* level = LevelManager::instance;
    ASSERT_TRUE(level);
    Step(120);  // the villagers on their way, the princess at her place
    ShootEveryZombie(*level);
    auto* flight = FindObjectOfType<CubicBezier>(true);
    ASSERT_TRUE(flight && flight->_camera);
    int flown = 0, parade = 0;
    float nearest = 1e9f;
    std::string nearestName;
    // The flight, the win window and the parade that passes below it.
    for (int frame = 0; frame < 60 * 14; ++frame) {
      Step();
      if (!flight->_camera->activeInHierarchy()) continue;
      ++flown;
      Vector3 lens = flight->_camera->transform()->position();
      parade = 0;
      for (PeasantController* p : FindObjectsOfType<PeasantController>()) {
        Transform* head = Bone(p->transform(), "Head");
        if (!head) continue;
        parade += p->celebration ? 1 : 0;
        float d = Vec3::Distance(lens, head->position());
        if (d < nearest) nearest = d, nearestName = p->name() + (p->celebration ? " (parade)" : "");
      }
    }
    EXPECT_TRUE(level->win);
    EXPECT_GT(flown, 60 * 8) << "the camera flew and stayed on";
    EXPECT_GE(parade, 4) << "the parade came out";
    EXPECT_GT(nearest, kHeadMargin) << "nearest head: " << nearestName;
    // Where it stops, the princess's place is in the middle of the view.
    Transform* lens = flight->_camera->transform();
    Vector3 toHer = glm::normalize(flight->princesPos->transform()->position() - lens->position());
    EXPECT_GT(glm::dot(toHer, lens->forward()), std::cos(glm::radians(10.0f)));
  }
}

}  // namespace
}  // namespace wb::test
