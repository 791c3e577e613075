// The zombies of a real level walk in the gait their drawn style gives them
// (the quickest stagger), keep moving their legs while they walk, and at a
// barrier take turns between the club and the lunge, each blow landing.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/Obstacle.h"
#include "characters/ZombieController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Figure.h"
#include "scenes/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class ZombieGaitTest : public EngineTest {
 protected:
  void SetUp() override {
    engine.scenes().Register("Level_1", [] { BuildLevelScene(1); });
    engine.scenes().LoadSceneImmediately("Level_1");
  }
  static Transform* Bone(Component* c, const char* name) {
    for (Transform* t : c->GetComponent<Figure>()->joints())
      if (t->gameObject()->name() == name) return t;
    return nullptr;
  }
  // The gait a zombie should show for its style and drawn speed.
  static std::string Gait(const ZombieController& z) {
    if (z.defVel > 0.85f) return "Stagger";
    if (z.walk == 0.0f) return "Shamble";
    if (z.walk == 0.5f) return "Lurch";
    return "Walk";
  }
};

TEST_F(ZombieGaitTest, EachStyleWalksInItsOwnGaitWithLegsMoving) {
  // Zombies well on their way, not at a barrier, not afloat: one per gait.
  std::map<std::string, ZombieController*> seen;
  for (int frame = 0; frame < 4000 && seen.size() < 4; ++frame) {
    Step();
    for (ZombieController* z : FindObjectsOfType<ZombieController>()) {
      Animator* a = z->GetComponent<Animator>();
      if (z->dead || z->isHitting || z->isFloating || a->normalizedTime() < 1 || a->previousState()) continue;
      const std::string gait = Gait(*z);
      if (seen.count(gait)) continue;
      EXPECT_TRUE(a->IsInState(gait)) << "style " << z->walk << " pace " << z->defVel << " plays "
                                      << a->currentStateName();
      seen[gait] = z;
    }
  }
  ASSERT_EQ(seen.size(), 4u) << "the level's zombies show every gait";

  // Over most of a stride every gait swings its legs well away from where they were.
  std::map<std::string, Quaternion> start;
  std::map<std::string, float> swing;
  for (auto& [gait, z] : seen) start[gait] = Bone(z, "LegL")->localRotation();
  for (int f = 0; f < 60; ++f) {
    Step();
    for (auto& [gait, z] : seen)
      if (!z->dead && !z->isHitting && !z->isFloating)
        swing[gait] = std::max(swing[gait], Quat::Angle(start[gait], Bone(z, "LegL")->localRotation()));
  }
  for (auto& [gait, z] : seen) EXPECT_GT(swing[gait], 8.0f) << gait << ": the legs step";
}

TEST_F(ZombieGaitTest, AtABarrierTheClubAndTheLungeTakeTurnsAndBothLand) {
  ZombieController* striker = nullptr;
  for (int frame = 0; frame < 6000 && !striker; ++frame) {
    Step();
    for (ZombieController* z : FindObjectsOfType<ZombieController>())
      if (!z->dead && z->isHitting && z->obstacle && z->GetComponent<Animator>()->IsInState("Attack")) striker = z;
  }
  ASSERT_TRUE(striker) << "a zombie reaches a barrier";
  Obstacle* barrier = striker->obstacle.get();
  Animator* a = striker->GetComponent<Animator>();
  std::map<std::string, int> landed, sparks;  // blows that took health and effects at its bones, by state
  std::string state;
  striker->hitEffect = {"Spark", [&sparks, &state] {
                          ++sparks[state];
                          return GameObject::Create("Spark");
                        }};
  std::vector<std::string> order;
  for (int frame = 0; frame < 300 && !striker->dead && striker->isHitting && barrier->actualHealth > 0; ++frame) {
    // Only this zombie's blows count: the others at the barrier are set aside.
    for (ZombieController* z : FindObjectsOfType<ZombieController>())
      if (z != striker && z->obstacle.get() == barrier) z->damage = 0;
    // Blows wait a second before they show in the health; their sum is counted at once.
    const float before = barrier->actualHealth - barrier->damageCounter;
    state = a->currentStateName();
    Step();
    if (barrier->actualHealth - barrier->damageCounter < before) ++landed[state];
    if (order.empty() || order.back() != a->currentStateName()) order.push_back(a->currentStateName());
  }
  EXPECT_GE(landed["Attack"], 1);
  EXPECT_GE(landed["Lunge"], 1) << "the second strike lands its blow too";
  // The club: hand and foot; the lunge: hands, head and the stamping foot.
  EXPECT_EQ(sparks["Attack"], 2 * landed["Attack"]);
  EXPECT_EQ(sparks["Lunge"], 3 * landed["Lunge"]);
  ASSERT_GE(order.size(), 3u);
  for (std::size_t k = 1; k < order.size(); ++k) EXPECT_NE(order[k], order[k - 1]);
  EXPECT_EQ(order[0], "Attack");
  EXPECT_EQ(order[1], "Lunge");
  EXPECT_EQ(order[2], "Attack");
}

}  // namespace
}  // namespace wb::test
