// The cannon minigame: a zombie hit while still in the barrel survives; one
// hit in flight, after a real arc up and over, bursts for 10 gold and a star.
#include <gtest/gtest.h>

#include "minigames/CannonZombie.h"
#include "platform/physics/Rigidbody.h"
#include "tests/minigames/MinigameFixture.h"

namespace wb::test {
namespace {

TEST_F(GalleryTest, ACannonZombieHitInTheBarrelSurvivesAndOneHitInFlightPaysTenGoldAndAStar) {
  Load("Minigame_Cannon");
  ASSERT_TRUE(game);
  ASSERT_GT(Release(), 0);
  CannonZombie* zombie = nullptr;
  ASSERT_GT(StepUntil([&] {
              for (CannonZombie* z : FindObjectsOfType<CannonZombie>())
                if (!z->isShooted && z->transform()->localScale().x > 0.9f) zombie = z;
              return zombie != nullptr;
            }),
            0);
  Ref<CannonZombie> loaded = zombie;
  ShootAndWait(zombie->transform()->position(), 10);
  ASSERT_TRUE(loaded) << "hit in the barrel, it is still there";
  EXPECT_FALSE(loaded->isShooted);
  EXPECT_EQ(game->gold, 0);
  EXPECT_EQ(game->starts, 0);

  // Fired: it rises, tops out and comes down, as a thrown body does.
  const float x0 = loaded->transform()->position().x;
  float top = -1e9f;
  int frames = 0;
  ASSERT_GT(StepUntil([&] {
              ++frames;
              if (!loaded) return true;
              top = std::max(top, loaded->transform()->position().y);
              return loaded->isShooted && loaded->rigid->velocity().y < -2;
            }),
            0);
  ASSERT_TRUE(loaded) << "gone after " << frames << " frames";
  EXPECT_GT(top, loaded->transform()->position().y);
  EXPECT_GT(loaded->transform()->position().x, x0 + 5);
  const Vector3 at = loaded->transform()->position() + loaded->rigid->velocity() * (2.0f / 60);
  ShootAndWait(at, 10);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(game->gold, 10);
  EXPECT_EQ(game->starts, 1);
}

}  // namespace
}  // namespace wb::test
