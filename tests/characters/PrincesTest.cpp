/*
 * Checks how the princess runs from zombies and how her death, or the king's, loses the level.
 * Build places her behind a door with no health and holds the pool zombies back; Approach then
 * puts the first of them where a case wants it. The flight tests read her destination. The death
 * tests time the loss window against the length of a silent cry, or compare what different blows
 * record in the level.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Game_Manager.h"
#include "tests/characters/VillagerFixture.h"

namespace wb::test {
namespace {

// Makes a clip in which only the length matters: 3 seconds give 3 * 22050 = 66150 zero samples.
// The loss window opens after a fifth of the cry, so the length sets the delay.
AudioClipPtr Silence(float seconds) {
  return AudioClip::FromFloats("cry", 22050, std::vector<float>(static_cast<std::size_t>(seconds * 22050), 0.0f));
}

class PrincesTest : public VillagerFixture {
 protected:
  // The princess at the origin behind a fallen door; pool zombies held back.
  Princes* Build(const Vector3& offsets) {
    Princes* p = nullptr;
    Load("Level_1", [&](LevelManager& m) {
      m.zombieAmount = 2;
      m.zombieSpawnRate = m.minSpawnRate = 1e9f;
      Door(m, 0);
      p = Princess({0, 0, 0});
      p->Offsets = offsets;
      p->gameObject()->AddComponent<AudioSource>();
      // The first cry is the princess's and the second the king's. Their lengths differ so that
      // the delay tells which was used: 3 / 5 = 0.6 s against 1 / 5 = 0.2 s.
      p->onHit = {Silence(3), Silence(1)};
    });
    Step();
    return p;
  }
  void Approach(const Vector3& at) {
    GameObject* z = level->zombiePool[0];
    // The zombie is moved before it is switched on, so its first active frame already finds it in
    // place.
    z->transform()->SetPosition(at);
    z->SetActive(true);
  }
};

struct StepCase {
  Vector3 zombie;
  Vector3 offsets;
  Vector3 expected;
};
class PrincesFlight : public PrincesTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PrincesFlight, StepsOneUnitAwayInsideHerRectangle) {
  Princes* p = Build(GetParam().offsets);
  Approach(GetParam().zombie);
  Step(2);
  EXPECT_TRUE(p->zombieNear);
  EXPECT_NEAR(p->destination.x, GetParam().expected.x, 1e-4f);
  EXPECT_NEAR(p->destination.z, GetParam().expected.z, 1e-4f);
}
// In the first two cases the step is a full unit directly away from the zombie. In the third the
// rectangle reaches only 0.4 to each side, so a step to x = -1 is cut to -0.4.
INSTANTIATE_TEST_SUITE_P(Cases, PrincesFlight,
                         ::testing::Values(StepCase{{1.5f, 0, 0}, {3, 0, 2}, {-1, 0, 0}},
                                           StepCase{{0, 0, -1.5f}, {3, 0, 2}, {0, 0, 1}},
                                           StepCase{{1.5f, 0, 0}, {0.4f, 0, 2}, {-0.4f, 0, 0}}));

TEST_F(PrincesTest, AZombieFourUnitsAwayLeavesHerRunningAbout) {
  Princes* p = Build({3, 0, 2});
  Approach({4, 0, 0});
  Step(2);
  EXPECT_FALSE(p->zombieNear);
  EXPECT_TRUE(p->isMoving);
  // No exact destination is expected while she runs about; the offsets only bound it, to 3 either
  // side in x and 2 in z.
  EXPECT_LE(std::abs(p->destination.x), 3.0f);
  EXPECT_LE(std::abs(p->destination.z), 2.0f);
}

TEST_F(PrincesTest, AThreeSecondDeathCryOpensTheLossWindowSixTenthsOfASecondLater) {
  Princes* p = Build({3, 0, 2});
  p->dead = true;
  Step();
  // The level counts as lost on the next frame; only the window waits for the cry.
  EXPECT_TRUE(level->lose);
  Step(33);  // 0.55 s after her death
  EXPECT_FALSE(level->wCanvas);
  Step(6);   // 0.65 s
  EXPECT_TRUE(level->wCanvas);
}

TEST_F(PrincesTest, TheKingWearsHisLookAndCriesHisOwnDeathCry) {
  Princes* p = nullptr;
  Load("Level_1", [&](LevelManager& m) {
    m.zombieAmount = 0;
    Door(m, 100);
    auto* profile = GameObject::Create("Profile")->AddComponent<Game_Manager>();
    // Set while the scene is still being built, so the profile already says king when the
    // character wakes and takes its look.
    profile->isPrinces = false;
    p = Princess({0, 0, 0});
    p->sMesh = p->gameObject()->AddComponent<MeshRenderer>();
    p->gameObject()->AddComponent<AudioSource>();
    p->onHit = {Silence(3), Silence(1)};  // the king's cry lasts one second
  });
  Step();
  EXPECT_FALSE(p->isPrinces);
  EXPECT_EQ(p->sMesh->color, p->King);
  p->dead = true;
  Step(10);  // 0.17 s
  EXPECT_FALSE(level->wCanvas);
  Step(4);   // 0.23 s: a fifth of his one-second cry
  EXPECT_TRUE(level->wCanvas);
}

enum class Blow { Arrow, Blast, Zombie };
class PrincesDeath : public PrincesTest, public ::testing::WithParamInterface<Blow> {};

TEST_P(PrincesDeath, OnlyAnArrowMarksTheLevelsArrowHited) {
  Princes* p = Build({3, 0, 2});
  auto* ragdoll = p->GetComponent<RagdollController>();
  switch (GetParam()) {
    case Blow::Arrow: ragdoll->ActivateRagdoll({0, 0, 1}, nullptr); break;
    case Blow::Blast: ragdoll->BullImpact({0, 0, 1}); break;
    case Blow::Zombie: {
      auto* z = level->zombiePool[0]->GetComponent<ZombieController>();
      // The zombie is not switched on. Hit is called directly once its position, princes and
      // target are set, so the blow needs no spawning, walking or animation.
      z->transform()->SetPosition({0.5f, 0, 0});
      z->princes = p->gameObject();
      z->target = p->gameObject();
      z->Hit();
      break;
    }
  }
  // No frame is stepped after the blow, so each of the three must kill her within the call itself.
  EXPECT_TRUE(p->dead);
  EXPECT_EQ(level->arrowHited, GetParam() == Blow::Arrow);
}
INSTANTIATE_TEST_SUITE_P(Blows, PrincesDeath, ::testing::Values(Blow::Arrow, Blow::Blast, Blow::Zombie));

}  // namespace
}  // namespace wb::test
