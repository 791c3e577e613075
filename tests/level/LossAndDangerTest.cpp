/*
 * Loses Level_1 in each way for each ruler, and follows the danger signs from the gate's fall to
 * the ruler's. Play loads the level, closes its start shop and stores the ruler that the tests
 * then act on. No bow is drawn and no zombie walks: the tests hurt the gate, start the ragdoll or
 * call Hit directly, then step frames until the level reacts. Play therefore has to come first,
 * and its result is checked before ruler is used.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "characters/Obstacle.h"
#include "characters/Princes.h"
#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "level/DangerCue.h"
#include "level/GameOverImage.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class LossAndDanger : public EngineTest {
 protected:
  // Level 1 with the start shop closed; the ruler chosen in the profile.
  LevelManager* Play(bool princess) {
    // The profile carries the choice before the scene loads, so the level finds it while being
    // built.
    auto* profile = GameObject::Create("Profile")->AddComponent<Game_Manager>();
    profile->isPrinces = princess;
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadSceneImmediately("Level_1");
    LevelManager* level = LevelManager::instance;
    if (!level) return nullptr;
    Step();
    level->CloseWindow();
    Step();
    ruler = FindObjectOfType<Princes>(true);
    return level;
  }
  // Tests the condition before each frame, so it takes none when done already holds. Running out
  // of frames is silent, which is why callers assert the condition again afterwards.
  void StepUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) Step();
  }
  void BreakTheGate(LevelManager* level) {
    level->door->GetDamage(100000);
    StepUntil([&] { return level->door->health <= 0; });
  }
  Princes* ruler = nullptr;
};

struct LossCase {
  bool princess;
  bool arrow;
  const char* says;
};
// Adds only WithParamInterface, because the base is already a gtest fixture and TestWithParam
// would bring in a second Test base.
class LossWindow : public LossAndDanger, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LossWindow, SaysWhoFellAndToWhatWithTheMatchingPicture) {
  const LossCase& c = GetParam();
  LevelManager* level = Play(c.princess);
  ASSERT_TRUE(level);
  ASSERT_TRUE(ruler);
  if (c.arrow) {
    ruler->GetComponent<RagdollController>()->ActivateRagdoll({0, 0, 4}, nullptr);
  } else {
    BreakTheGate(level);
    auto* z = level->zombiePool[0]->GetComponent<ZombieController>();
    z->gameObject()->SetActive(true);
    // Half a unit away and with the ruler as its target, the zombie can strike at once instead of
    // crossing the level.
    z->transform()->SetPosition(ruler->transform()->position() + Vector3(0.5f, 0, 0));
    z->princes = ruler->gameObject();
    z->target = ruler->gameObject();
    z->Hit();
  }
  StepUntil([&] { return level->wCanvas; });
  ASSERT_TRUE(level->wCanvas);
  Step();
  GameObject* line = GameObject::Find("LossCause");
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->activeInHierarchy());
  EXPECT_EQ(line->GetComponent<ui::Text>()->text, c.says);
  auto* picture = GameObject::Find("GameOverImage")->GetComponent<GameOverImage>();
  ASSERT_EQ(picture->usable.size(), 2u);
  // The order of usable matters: entry 0 is the arrow picture and entry 1 the zombie picture.
  EXPECT_EQ(picture->image->sprite, picture->usable[c.arrow ? 0 : 1]);
}
INSTANTIATE_TEST_SUITE_P(Causes, LossWindow,
                         ::testing::Values(LossCase{true, true, "Your arrow struck the princess!"},
                                           LossCase{true, false, "The zombies got the princess!"},
                                           LossCase{false, true, "Your arrow struck the king!"},
                                           LossCase{false, false, "The zombies got the king!"}),
                         [](const ::testing::TestParamInfo<LossCase>& i) {
                           // Gtest allows no spaces in these names and they must differ; {true,
                           // false} gives "PrincessByZombies".
                           return std::string(i.param.princess ? "Princess" : "King") + (i.param.arrow ? "ByArrow" : "ByZombies");
                         });

TEST_F(LossAndDanger, TheGateFallingRaisesTheBannerAndMarksTheRulerUntilSheFalls) {
  LevelManager* level = Play(true);
  ASSERT_TRUE(level);
  ASSERT_TRUE(ruler);
  auto* cue = FindObjectOfType<DangerCue>(true);
  ASSERT_TRUE(cue && cue->breachBanner && cue->marker);
  GameObject* banner = cue->breachBanner;
  GameObject* marker = cue->marker->gameObject();
  Step(30);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_FALSE(marker->activeSelf()) << "no danger while the gate stands";

  BreakTheGate(level);
  Step(2);
  EXPECT_TRUE(banner->activeSelf());
  ASSERT_TRUE(marker->activeSelf());
  // Over her on screen, or held at an edge: always inside the canvas.
  auto* canvas = GameObject::Find("LevelCanvas")->GetComponent<ui::RectTransform>();
  // Comparing with 0 and the canvas size takes the position as measured from the canvas corner.
  Vector2 at = marker->GetComponent<ui::RectTransform>()->anchoredPosition;
  EXPECT_GT(at.x, 0);
  EXPECT_GT(at.y, 0);
  EXPECT_LT(at.x, canvas->size().x);
  EXPECT_LT(at.y, canvas->size().y);

  // 240 frames, four seconds at 60 frames a second, outlast the banner but not the marker.
  Step(static_cast<int>(60 * 4));
  EXPECT_FALSE(banner->activeSelf()) << "the banner is brief";
  EXPECT_TRUE(marker->activeSelf()) << "the marker stays while she is in danger";

  ruler->GetComponent<RagdollController>()->ActivateRagdoll({0, 0, 4}, nullptr);
  Step(2);
  EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
}  // namespace wb::test
