// The pigs: real arrows blow them up for gold and a point; a pig at its
// destination draws another from its points, the same one possibly again.
#include <gtest/gtest.h>

#include "minigames/BallonMinigameManager.h"
#include "minigames/MiniGamePig.h"
#include "platform/physics/BoxCollider.h"
#include "tests/minigames/MinigameFixture.h"

namespace wb::test {
namespace {

TEST_F(GalleryTest, AnArrowBlowsAPigUpForFiveGoldAndAPoint) {
  Load("Minigame_Pig");
  ASSERT_TRUE(game);
  ASSERT_GT(Release(), 0);
  auto* score = FindObjectOfType<BallonMinigameManager>();
  const std::size_t pigs = FindObjectsOfType<MiniGamePig>().size();
  MiniGamePig* pig = FindObjectsOfType<MiniGamePig>().front();
  const int goldBefore = game->gold;
  Shoot(pig->transform()->TransformPoint(pig->GetComponent<BoxCollider>()->center()));
  Step(10);
  EXPECT_EQ(FindObjectsOfType<MiniGamePig>().size(), pigs - 1);
  EXPECT_EQ(score->ballons, 1);
  EXPECT_EQ(game->gold, goldBefore + 5);
}

TEST_F(EngineTest, APigAtItsDestinationDrawsAnotherAndTheSameMayComeAgain) {
  struct Case {
    std::vector<Vector3> points;  // the holder first, then its children
    bool visitsBoth;
  };
  for (const Case& c : {Case{{{8, 0, 8}}, false}, Case{{{8, 0, 8}, {-8, 0, 8}}, true}}) {
    GameObject* holder = GameObject::Create("Points");
    holder->transform()->SetPosition(c.points[0]);
    for (std::size_t i = 1; i < c.points.size(); ++i)
      GameObject::Create("Point", holder->transform())->transform()->SetPosition(c.points[i]);
    GameObject* go = GameObject::Create("Pig");
    go->transform()->SetPosition({0, 0, 8});
    auto* pig = go->AddComponent<MiniGamePig>();
    pig->pigPoints = holder;
    pig->velocity = 3;
    bool near[2] = {false, false};
    for (int i = 0; i < 60 * 30; ++i) {
      Step();
      for (std::size_t p = 0; p < c.points.size(); ++p)
        if (Vec3::Distance(go->transform()->position(), c.points[p]) < MiniGamePig::kArrive) near[p] = true;
    }
    EXPECT_TRUE(near[0]);
    EXPECT_EQ(near[1], c.visitsBoth);
    // One point only: arrived, it draws that same point again and stays by it.
    if (!c.visitsBoth) {
      EXPECT_EQ(pig->target, c.points[0]);
    }
    Destroy(go);
    Destroy(holder);
    Step();
  }
}

}  // namespace
}  // namespace wb::test
