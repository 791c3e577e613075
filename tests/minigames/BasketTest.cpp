// The basket court as the game builds it from assets/minigames/: real
// arrows fling real zombies into the crate; each scores once, a new zombie
// grows in a second after a hit, and the stars stop at three.
#include <gtest/gtest.h>

#include "minigames/BasketArea.h"
#include "minigames/MiniGameBasket.h"
#include "minigames/ZombieBasket.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/minigames/MinigameFixture.h"

namespace wb::test {
namespace {

class BasketTest : public GalleryTest {
 protected:
  void SetUp() override {
    Load("Minigame_Basket");
    ASSERT_TRUE(game);
    ASSERT_GT(Release(), 0);
    court = FindObjectOfType<MiniGameBasket>();
    area = FindObjectOfType<BasketArea>();
    ASSERT_TRUE(court && area);
  }
  // The grown zombie standing on the court, if any.
  ZombieBasket* Ready() {
    for (ZombieBasket* z : FindObjectsOfType<ZombieBasket>())
      if (z->scoreOnce && !z->inAir() && z->transform()->localScale().x > 1.2f) return z;
    return nullptr;
  }
  void ShootAt(ZombieBasket* z) { Shoot(z->transform()->TransformPoint(z->GetComponent<BoxCollider>()->center())); }
  MiniGameBasket* court = nullptr;
  BasketArea* area = nullptr;
};

TEST_F(BasketTest, AHitFlingsTheZombieUpAndANewOneGrowsInASecondLater) {
  ZombieBasket* first = Ready();
  ASSERT_GT(StepUntil([&] { return (first = Ready()) != nullptr; }, 120), 0);
  const float startY = first->transform()->position().y;
  ShootAt(first);
  Step(20);
  EXPECT_GT(first->transform()->position().y, startY + 2) << "flung up";
  EXPECT_TRUE(first->inAir());
  EXPECT_EQ(FindObjectsOfType<ZombieBasket>().size(), 1u);
  Step(50);
  ASSERT_EQ(FindObjectsOfType<ZombieBasket>().size(), 2u);
  ASSERT_GT(StepUntil([&] { return Ready() != nullptr; }, 120), 0) << "the new one grows to full size";
}

TEST_F(BasketTest, AZombieEnteringTheBasketTwiceScoresOnce) {
  ZombieBasket* z = nullptr;
  ASSERT_GT(StepUntil([&] { return (z = Ready()) != nullptr; }, 120), 0);
  Ref<ZombieBasket> held = z;
  ShootAt(z);
  ASSERT_GT(StepUntil([&] { return court->scored > 0; }, 60 * 5), 0) << "the flung zombie lands in the crate";
  EXPECT_EQ(game->starts, 1);
  EXPECT_EQ(game->gold, 5);
  ASSERT_TRUE(held);
  // Out over the wall and back in before it is gone.
  auto* body = held->GetComponent<Rigidbody>();
  const Vector3 in = area->transform()->position();
  body->MovePosition(in + Vector3(0, 0, -20));
  Step(3);
  body->MovePosition(in);
  Step(3);
  EXPECT_EQ(court->scored, 1);
  EXPECT_EQ(game->starts, 1);
  EXPECT_EQ(game->gold, 5);
}

TEST_F(BasketTest, AFourthBasketLeavesThreeStarsAtTheEndOfTheClock) {
  for (int tries = 0; tries < 40 && court->scored < 4; ++tries) {
    ZombieBasket* z = nullptr;
    if (StepUntil([&] { return (z = Ready()) != nullptr; }, 180) < 0) break;
    ShootAt(z);
    StepUntil([&] { return !z || z->inAir(); }, 10);
    Step(60 * 3);
  }
  ASSERT_GE(court->scored, 4);
  ASSERT_GT(StepUntil([this] { return game->settled(); }, 60 * 60), 0);
  EXPECT_TRUE(game->win);
  EXPECT_EQ(game->starts, 3);
}

}  // namespace
}  // namespace wb::test
