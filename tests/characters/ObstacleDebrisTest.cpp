// A barricade or door broken by zombie blows in a real level throws its
// boards: real bodies that fly, land on the ground, then sink away; the
// arrows' rays pass through them; however many obstacles break at once, the
// pieces stay under their cap.
#include <algorithm>

#include <gtest/gtest.h>

#include "characters/Obstacle.h"
#include "characters/ObstacleDebris.h"
#include "characters/ZombieObjective.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class ObstacleDebrisTest : public EngineTest {
 protected:
  void SetUp() override {
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadSceneImmediately("Level_18");
    Step();
    LevelManager::instance->CloseWindow();
    Step();
    debris = FindObjectOfType<ObstacleDebris>();
    ASSERT_TRUE(debris);
  }
  std::vector<GameObject*> Pieces() const {
    std::vector<GameObject*> out;
    for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>())
      if (r->gameObject()->name() == "Debris") out.push_back(r->gameObject());
    return out;
  }
  // What a zombie's blows come to once they pass its health.
  static void Batter(Obstacle* o) { o->GetDamage(static_cast<int>(o->actualHealth) + 1000); }

  ObstacleDebris* debris = nullptr;
};

TEST_F(ObstacleDebrisTest, ABrokenBarricadeThrowsBoardsThatLandAndSinkAway) {
  Obstacle* barricade = nullptr;
  for (Obstacle* o : engine.FindObjectsOfType<Obstacle>())
    if (!o->isDoor && o->zObjtive && o->gameObject()->name() == "Barricade") barricade = o;  // a group's front
  ASSERT_TRUE(barricade);
  const Vector3 at = barricade->transform()->position();
  Batter(barricade);
  int frames = 0;
  while (barricade->gameObject()->activeSelf() && frames++ < 600) Step();
  ASSERT_FALSE(barricade->gameObject()->activeSelf()) << "the blows break it";
  const std::vector<GameObject*> pieces = Pieces();
  ASSERT_GE(pieces.size(), 3u);
  EXPECT_EQ(debris->live(), static_cast<int>(pieces.size()));

  // Aimed at a flying board, a ray meets what lies beyond it.
  Step(4);
  const Vector3 board = pieces.front()->transform()->position();
  RaycastHit hit;
  if (Physics::Raycast(board + Vector3(0, 5, 0), {0, -1, 0}, hit, 20)) {
    EXPECT_NE(hit.transform->gameObject()->name(), "Debris");
  }

  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    Step();
    for (GameObject* p : pieces) highest = std::max(highest, p->transform()->position().y);
  }
  EXPECT_GT(highest, 1.0f) << "the boards fly up first";
  Step(static_cast<int>(debris->life * 60) - 40);
  for (GameObject* p : pieces) {
    const Vector3 rest = p->transform()->position();
    EXPECT_GT(rest.y, -0.2f) << "lands on the ground, not through it";
    EXPECT_LT(rest.y, 1.0f) << "and lies on it";
    EXPECT_LT(glm::length(Vector2(rest.x - at.x, rest.z - at.z)), 12.0f) << "near where it stood";
  }
  Step(static_cast<int>((debris->sink + 0.2f) * 60) + 20);
  EXPECT_EQ(debris->live(), 0);
  EXPECT_TRUE(Pieces().empty()) << "gone after a few seconds";
}

TEST_F(ObstacleDebrisTest, EveryObstacleBreakingAtOnceStaysUnderTheCap) {
  std::vector<Obstacle*> all = engine.FindObjectsOfType<Obstacle>();
  ASSERT_GE(all.size(), 8u);
  // Each group breaks its front obstacle; keep battering whatever stands.
  for (int round = 0; round < 8; ++round) {
    for (Obstacle* o : engine.FindObjectsOfType<Obstacle>()) Batter(o);
    for (int i = 0; i < 90; ++i) {
      Step();
      ASSERT_LE(debris->live(), debris->maxPieces);
    }
  }
  const auto standing = std::count_if(all.begin(), all.end(), [](Obstacle* o) { return o->gameObject()->activeSelf(); });
  EXPECT_LT(standing, static_cast<long>(all.size()) - 4) << "most have broken";
  EXPECT_LE(static_cast<int>(Pieces().size()), debris->maxPieces);
}

}  // namespace
}  // namespace wb::test
