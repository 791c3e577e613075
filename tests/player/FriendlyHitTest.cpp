// The player's arrow into a villager: the cue over it (a red cross on a
// heart, seen from the wall) and its sound, once; an arrow into a zombie
// shows no such cue.
#include <gtest/gtest.h>

#include "characters/PeasantController.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "scenes/LevelPeople.h"
#include "fx/GameSounds.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/player/ArcheryFixture.h"

namespace wb::test {
namespace {

class FriendlyHitTest : public ArcheryTest {
 protected:
  GameObject* Cue() {
    for (AudioSource* s : engine.FindObjectsOfType<AudioSource>())
      if (s->gameObject()->name() == "FriendlyHit") return s->gameObject();
    return nullptr;
  }
};

class FriendlyHitCase : public FriendlyHitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FriendlyHitCase, AnArrowIntoAVillagerShowsTheCueAndPlaysItOnceAZombieGetsNone) {
  const bool villagerShot = GetParam();
  GameObject::Create("Level")->AddComponent<LevelManager>();
  GameObject* target = nullptr;
  if (villagerShot) {
    target = Instantiate(VillagerTemplate(true), Vector3(0, 0, 12), Quat::Euler(0, 180, 0));
    target->GetComponent<NavMeshAgent>()->SetEnabled(false);  // no field to run in: it stands
  } else {
    target = Dummy({0, 0, 12});
  }
  MakeRig({0, 1.3f, 0});
  LookAt(target->transform()->position() + Vector3(0, 1.1f, 0));
  Step();
  Tap(1);
  GameObject* cue = nullptr;
  StepUntil(0.5f, [&] { return (cue = Cue()) != nullptr; });
  if (!villagerShot) {
    EXPECT_TRUE(target->GetComponent<ZombieController>()->dead);
    EXPECT_FALSE(cue) << "a zombie's death is no friend's";
    return;
  }
  ASSERT_TRUE(cue) << "the cue appears over the villager";
  EXPECT_TRUE(target->GetComponent<PeasantController>()->dead);
  EXPECT_GT(cue->transform()->position().y, 2.0f) << "above the head, where the wall sees it";
  auto* voice = cue->GetComponent<AudioSource>();
  ASSERT_TRUE(voice && voice->clip);
  EXPECT_EQ(voice->clip, GameSounds::Get("friendly_hit"));
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_EQ(voice->spatialBlend, 0) << "heard from the wall whatever the distance";

  StepSeconds(2);
  EXPECT_FALSE(Cue()) << "gone after a moment, and not shown again for the dead villager";
}
INSTANTIATE_TEST_SUITE_P(Targets, FriendlyHitCase, ::testing::Values(true, false));

}  // namespace
}  // namespace wb::test
