// What a player hears of the level's music, as the device is told: the level
// theme while the gate stands, the tension theme taking over once it falls,
// and the end music with neither theme under it, however the level ended.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "characters/Obstacle.h"
#include "characters/Princes.h"
#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/powerups/PowerUpLevelFixture.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// What the device plays the clip `name` at now: 0 when no voice sounds it.
float Heard(const char* name) {
  auto& device = dynamic_cast<HeadlessAudioBackend&>(AudioSystem::Get().backend());
  float loudest = 0;
  for (int v = 0; v < device.voiceCount(); ++v)
    if (device.IsActive(v) && device.clip(v) && device.clip(v)->name == name) loudest = std::max(loudest, device.gain(v));
  return loudest;
}

// Every zombie killed as the player's arrow kills one, released or not.
void KillEveryZombie(Engine& engine, LevelManager* level) {
  level->zombieSpawnRate = level->minSpawnRate = 1;
  for (int f = 0; f < 4000 && !level->win; ++f) {
    for (const Ref<GameObject>& z : level->totalZombies)
      if (z && z->activeSelf())
        if (auto* zc = z->GetComponent<ZombieController>(); !zc->dead) zc->Dead(false);
    engine.StepFrames(1);
  }
}

class LevelMusic : public EngineTest {
 protected:
  ~LevelMusic() override { engine.Shutdown(); }
  LevelManager* Play() {
    GameObject::Create("Profile")->AddComponent<Game_Manager>();
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadSceneImmediately("Level_1");
    LevelManager* level = LevelManager::instance;
    if (!level) return nullptr;
    Step();
    level->CloseWindow();  // the start shop
    Step();
    return level;
  }
  void BreakTheGate(LevelManager* level) {
    level->door->GetDamage(100000);
    for (int i = 0; i < 600 && level->door->health > 0; ++i) Step();
  }
  void Win(LevelManager* level) { KillEveryZombie(engine, level); }
  void Lose(LevelManager* level) {
    auto* ruler = FindObjectOfType<Princes>(true);
    ASSERT_TRUE(ruler);
    ruler->GetComponent<RagdollController>()->ActivateRagdoll({0, 0, 4}, nullptr);
    for (int i = 0; i < 600 && !level->wCanvas; ++i) Step();
  }
};

TEST_F(LevelMusic, TheTensionThemeTakesOverWhenTheGateFalls) {
  LevelManager* level = Play();
  ASSERT_TRUE(level);
  Step(60);
  const float theme = Heard("music_level");
  EXPECT_GT(theme, 0.3f);
  EXPECT_EQ(Heard("music_tension"), 0);
  BreakTheGate(level);
  Step(60);
  EXPECT_GT(Heard("music_tension"), 0) << "a crossfade, begun at once";
  EXPECT_LT(Heard("music_level"), theme);
  Step(60 * 8);
  EXPECT_NEAR(Heard("music_tension"), theme, theme * 0.05f);
  EXPECT_LT(Heard("music_level"), theme * 0.05f);
}

struct EndCase {
  const char* what;
  bool gateDown;
  bool won;
};
class EndMusic : public LevelMusic, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndMusic, NeitherThemePlaysUnderTheEndMusic) {
  const EndCase& c = GetParam();
  LevelManager* level = Play();
  ASSERT_TRUE(level);
  Step(60);
  if (c.gateDown) {
    BreakTheGate(level);
    Step(120);
  }
  if (c.won) {
    Win(level);
    ASSERT_TRUE(level->win);
  } else {
    Lose(level);
    ASSERT_TRUE(level->wCanvas);
  }
  // The win music plays once, 8 s; the win window comes before its end.
  for (int second = 0; second < 7; ++second) {
    Step(60);
    SCOPED_TRACE(second);
    EXPECT_EQ(Heard("music_level"), 0);
    EXPECT_EQ(Heard("music_tension"), 0);
    if (c.won) {
      EXPECT_GT(Heard("music_win"), 0);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Ends, EndMusic,
                         ::testing::Values(EndCase{"Won", false, true}, EndCase{"WonAfterTheGateFell", true, true},
                                           EndCase{"Lost", false, false}, EndCase{"LostAfterTheGateFell", true, false}),
                         [](const ::testing::TestParamInfo<EndCase>& i) { return std::string(i.param.what); });

class GravityMusic : public PowerUpLevelTest {};

// Gravity's music follows the level's volume: it must not carry on over the win.
TEST_F(GravityMusic, EndsWithTheWin) {
  OpenLevel("Level_3");
  profile->powerUps[3].amount = 1;
  OpenByKey();
  ASSERT_TRUE(driver.Click("3"));
  Step(40);
  ASSERT_GT(Heard("music_gravity"), 0) << "the zombies float to its music";
  KillEveryZombie(engine, level);
  ASSERT_TRUE(level->win);
  for (int second = 0; second < 7; ++second) {
    Step(60);
    SCOPED_TRACE(second);
    EXPECT_EQ(Heard("music_gravity"), 0);
    EXPECT_EQ(Heard("music_level"), 0);
    EXPECT_GT(Heard("music_win"), 0);
  }
}

}  // namespace
}  // namespace wb::test
