// The queen minigame: she stands still while paused and once the run is
// over; arrows on her escort win by the time left, an arrow on her loses,
// and the clock running out loses whatever the stars.
#include <gtest/gtest.h>

#include "minigames/CountDownBased.h"
#include "minigames/MinigameQueen.h"
#include "minigames/MinigameQueenManager.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "tests/minigames/MinigameFixture.h"

namespace wb::test {
namespace {

Vector3 CentreOf(const Component& c) { return c.transform()->TransformPoint(c.GetComponent<BoxCollider>()->center()); }

class QueenTest : public GalleryTest {
 protected:
  MinigameQueen* Start() {
    Load("Minigame_Queen");
    EXPECT_TRUE(game);
    EXPECT_GT(Release(), 0);
    Step(30);
    return FindObjectOfType<MinigameQueen>();
  }
  // Arrows at the zombies of her escort, each when the queen is not in the
  // way, as a player waits for a clear shot.
  void ShootTheEscort() {
    auto* stars = game->GetComponent<MinigameQueenManager>();
    const Vector3 eye = Camera::main()->transform()->position();
    for (int tries = 0; tries < 300 && !game->win; ++tries) {
      for (const Ref<GameObject>& z : stars->escort) {
        if (!z) continue;
        const Vector3 at = z->transform()->TransformPoint({0, 0.9f, 0});
        RaycastHit hit;
        // As wide as the arrow's sweep, and a little more.
        if (Physics::SphereCast(eye, 0.2f, glm::normalize(at - eye), hit) && hit.collider &&
            hit.collider->GetComponent<MinigameQueen>() == nullptr)  // her escort are her children
          ShootAndWait(at, 2);
      }
      Step(2);
    }
  }
};

TEST_F(QueenTest, SheStandsStillWhilePausedAndOnceTheRunIsOver) {
  enum class Stop { Paused, HerselfShot, EscortShot };
  for (Stop stop : {Stop::HerselfShot, Stop::EscortShot, Stop::Paused}) {
    MinigameQueen* queen = Start();
    ASSERT_TRUE(queen);
    const Vector3 walking = queen->transform()->position();
    Step(20);
    ASSERT_GT(Vec3::Distance(walking, queen->transform()->position()), 0.1f) << "she walks while the run goes on";
    switch (stop) {
      case Stop::Paused: game->PressPause(); break;
      case Stop::HerselfShot: ShootAndWait(CentreOf(*queen), 6); break;
      case Stop::EscortShot: ShootTheEscort(); break;
    }
    Step(5);
    EXPECT_EQ(game->lose, stop == Stop::HerselfShot);
    EXPECT_EQ(game->win, stop == Stop::EscortShot);
    const Vector3 held = queen->transform()->position();
    Step(120);
    EXPECT_EQ(queen->transform()->position(), held) << static_cast<int>(stop);
    EXPECT_EQ(queen->velocity, 0);
  }
  game->ResumeGame();
}

TEST_F(QueenTest, TheEscortDownEarlyPaysThreeStarsAndTheClockRunningOutLoses) {
  Start();
  ShootTheEscort();
  Step(5);
  EXPECT_TRUE(game->win);
  EXPECT_EQ(game->starts, 3);
  EXPECT_EQ(game->gold, 25);

  // Only one of them down: stars by the time left, then the clock loses.
  Start();
  auto* stars = game->GetComponent<MinigameQueenManager>();
  ShootAndWait(stars->escort.front()->transform()->TransformPoint({0, 0.9f, 0}), 6);
  auto* clock = game->GetComponent<CountDownBased>();
  StepUntil([&] { return clock->inGameIndex < static_cast<float>(clock->inGame) / 3 - 1; });
  EXPECT_EQ(game->starts, 1);
  ASSERT_GT(StepUntil([&] { return game->settled(); }), 0);
  EXPECT_TRUE(game->lose);
  EXPECT_FALSE(game->win);
}

}  // namespace
}  // namespace wb::test
