// The flappy lane as the game builds it from assets/minigames/: real arrows
// kick the flying zombie up; leaving the band or touching an obstacle ends
// the run, and the obstacles passed are the score.
#include <gtest/gtest.h>

#include "minigames/BallonMinigameManager.h"
#include "minigames/FlappyZombie.h"
#include "minigames/FlappyZombieObjects.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/minigames/MinigameFixture.h"

namespace wb::test {
namespace {

class FlappyTest : public GalleryTest {
 protected:
  void SetUp() override {
    Load("Minigame_Flappy");
    ASSERT_TRUE(game);
    zombie = FindObjectOfType<FlappyZombie>();
    score = FindObjectOfType<BallonMinigameManager>();
    ASSERT_TRUE(zombie && score);
    ASSERT_GT(Release(), 0);
  }
  Vector3 Centre() { return zombie->transform()->TransformPoint(zombie->GetComponent<BoxCollider>()->center()); }
  // The way through the next obstacle, as a player keeps to it: a kick whenever the zombie sinks low.
  void Fly(int frames) {
    for (int i = 0; i < frames && !game->settled(); ++i) {
      float want = 7, nearest = -1e9f;
      const float x = zombie->transform()->position().x;
      for (FlappyZombieObjects* o : FindObjectsOfType<FlappyZombieObjects>())
        if (!o->hasPased && o->transform()->position().x < x && o->transform()->position().x > nearest)
          nearest = o->transform()->position().x, want = o->gapCentre;
      if (zombie->transform()->position().y < want - 1.4f && zombie->GetComponent<Rigidbody>()->velocity().y <= 0) Shoot(Centre());
      Step();
    }
  }
  FlappyZombie* zombie = nullptr;
  BallonMinigameManager* score = nullptr;
};

TEST_F(FlappyTest, AnArrowKicksTheZombieUpForAGold) {
  const int goldBefore = game->gold;
  Shoot(Centre());
  Step(3);
  EXPECT_GT(zombie->GetComponent<Rigidbody>()->velocity().y, 3.0f);
  EXPECT_EQ(game->gold, goldBefore + 1);
}

TEST_F(FlappyTest, FallingBelowTheBandEndsTheRun) {
  float lowest = 1e9f;
  ASSERT_GT(StepUntil([&] {
              lowest = std::min(lowest, zombie->transform()->position().y);
              return game->settled();
            }, 60 * 30), 0);
  EXPECT_TRUE(zombie->ended());
  EXPECT_LT(lowest, FlappyZombie::kLowest);
  EXPECT_EQ(score->ballons, 0);
  EXPECT_TRUE(game->lose);
}

TEST_F(FlappyTest, FewerThanFourObstaclesPassedLosesAndFourWin) {
  struct Case {
    int passed;
    bool win;
  };
  for (Case c : {Case{3, false}, Case{4, true}}) {
    if (c.passed == 4) {
      Load("Minigame_Flappy");
      zombie = FindObjectOfType<FlappyZombie>();
      score = FindObjectOfType<BallonMinigameManager>();
      ASSERT_GT(Release(), 0);
    }
    while (score->ballons < c.passed && !game->settled()) Fly(10);
    ASSERT_EQ(score->ballons, c.passed);
    // No more kicks: it falls out of the band.
    ASSERT_GT(StepUntil([this] { return game->settled(); }, 60 * 30), 0);
    EXPECT_EQ(score->ballons, c.passed);
    EXPECT_EQ(game->win, c.win) << c.passed;
    EXPECT_EQ(game->lose, !c.win) << c.passed;
  }
}

}  // namespace
}  // namespace wb::test
