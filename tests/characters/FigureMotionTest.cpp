// Nobody in a level glides: whenever a character's body travels, its legs
// move. Watched over a stretch of a real Level_1 with the main door and the
// maids' houses down, so zombies walk and strike, villagers flee, maids leave
// their houses and the princess runs about; then through the win, when she
// walks back to her place and the villagers celebrate.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/Obstacle.h"
#include "characters/ZombieController.h"
#include "characters/ZombieObjective.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Figure.h"
#include "scenes/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class FigureMotionTest : public EngineTest {
 protected:
  struct Watch {
    Figure* figure;
    Vector3 from;
    Quaternion legL, legR;
    float swing = 0;
  };
  static Transform* Joint(Figure* f, const char* name) {
    for (Transform* t : f->joints())
      if (t->gameObject()->name() == name) return t;
    return nullptr;
  }
  static Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }
};

TEST_F(FigureMotionTest, WheneverABodyTravelsItsLegsMove) {
  engine.scenes().Register("Level_1", [] { BuildLevelScene(1); });
  engine.scenes().LoadSceneImmediately("Level_1");
  Step(600);  // the first zombies are out
  LevelManager* level = LevelManager::instance;
  ASSERT_TRUE(level && level->door);
  level->door->health = 0;  // she runs about
  for (ZombieObjective* group : FindObjectsOfType<ZombieObjective>())
    if (group->transform()->parent())
      for (auto& o : group->obstacles)
        if (o) o->health = 0;  // the maids come out
  Step();

  constexpr int kWindow = 45;  // frames; slow gaits cover well over 0.3 m and most of a stride
  std::map<std::string, int> checked;
  auto watch = [&](int rounds) {
    for (int round = 0; round < rounds; ++round) {
      std::vector<Watch> watched;
      for (Figure* f : FindObjectsOfType<Figure>()) {
        Animator* a = f->GetComponent<Animator>();
        if (!a || !a->isActiveAndEnabled()) continue;  // a ragdoll moves the body
        watched.push_back({f, Flat(f->joints().front()->position()), Joint(f, "LegL")->localRotation(),
                           Joint(f, "LegR")->localRotation()});
      }
      for (int frame = 0; frame < kWindow; ++frame) {
        Step();
        for (Watch& w : watched)
          if (w.figure->gameObject()->activeInHierarchy())
            w.swing = std::max({w.swing, Quat::Angle(w.legL, Joint(w.figure, "LegL")->localRotation()),
                                Quat::Angle(w.legR, Joint(w.figure, "LegR")->localRotation())});
      }
      for (const Watch& w : watched) {
        Animator* a = w.figure->GetComponent<Animator>();
        if (!w.figure->gameObject()->activeInHierarchy() || !a->isActiveAndEnabled()) continue;
        const float travelled = glm::length(Flat(w.figure->joints().front()->position()) - w.from);
        if (travelled < 0.3f) continue;
        const std::string who = w.figure->gameObject()->name();
        ++checked[who];
        if (w.swing < 5.0f)
          ADD_FAILURE() << who << " travelled " << travelled << " m in " << a->currentStateName()
                        << " with its legs within " << w.swing << " degrees";
      }
    }
  };
  watch(16);
  for (const char* who : {"Zombie", "Peasant", "Maid", "PrincessPlace"})
    EXPECT_GT(checked[who], 0) << who << " was seen travelling";

  // The win: every zombie down (as a blast would), the princess walks back to
  // her place to blow her kiss, villagers celebrate.
  for (ZombieController* z : FindObjectsOfType<ZombieController>(true)) z->dead = true;
  checked.clear();
  watch(8);
  ASSERT_TRUE(level->win);
  EXPECT_GT(checked["PrincessPlace"], 0) << "she was seen walking back";
  EXPECT_GT(checked["Peasant"], 0) << "the celebrating villagers";
}

}  // namespace
}  // namespace wb::test
