// The zombie-conversion minigame: 3 zombies among 9 characters leave 6
// humans, the score that earns 3 stars; the stars follow the humans saved
// when the last zombie falls. A slap turns a human; a set-up asking for too
// many zombies is refused and the player is sent back to the selector.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include "minigames/BallonMinigameManager.h"
#include "minigames/MinigameConversionManager.h"
#include "minigames/MinigameSelector.h"
#include "minigames/MinigameZombieConversion.h"
#include "platform/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/MinigamePhysicsScenes.h"
#include "tests/minigames/MinigameFixture.h"

namespace wb::test {
namespace {

Vector3 CentreOf(const Component& c) { return c.transform()->TransformPoint(c.GetComponent<BoxCollider>()->center()); }

class ConversionTest : public GalleryTest {
 protected:
  MinigameConversionManager* Start() {
    Load("Minigame_Conversion");
    EXPECT_TRUE(game);
    EXPECT_GT(Release(), 0);
    return MinigameConversionManager::instance;
  }
  // Arrows at the first `n` of the list, a few frames apart.
  void ShootFirst(std::vector<Ref<MinigameZombieConversion>> list, std::size_t n) {
    for (std::size_t i = 0; i < n && i < list.size(); ++i)
      if (list[i]) ShootAndWait(CentreOf(*list[i]), 3);
  }
};

TEST_F(ConversionTest, ThreeZombiesAmongNineLeaveSixHumansAndTheStarsFollowTheHumansSaved) {
  struct Case {
    std::size_t humansShot;
    std::size_t saved;
    int stars;
  };
  for (const Case& c : {Case{0, 6, 3}, Case{1, 5, 2}, Case{2, 4, 2}}) {
    MinigameConversionManager* manager = Start();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->objects.size(), 9u);
    ASSERT_EQ(manager->zombies.size(), 3u);
    ASSERT_EQ(manager->humans.size(), 6u);
    EXPECT_EQ(FindObjectOfType<BallonMinigameManager>()->threeStars, 6);
    ShootFirst(manager->humans, c.humansShot);
    ShootFirst(manager->zombies, 3);
    Step(3);
    EXPECT_TRUE(game->win) << c.saved;
    EXPECT_FALSE(game->lose);
    EXPECT_EQ(manager->humans.size(), c.saved);
    EXPECT_EQ(game->starts, c.stars) << c.saved;
  }
}

TEST_F(ConversionTest, AZombieRunsDownAHumanAndItsSlapTurnsIt) {
  MinigameConversionManager* manager = Start();
  ASSERT_TRUE(manager);
  // One zombie left to hunt, so the chase is its alone.
  ShootFirst({manager->zombies[1], manager->zombies[2]}, 2);
  ASSERT_EQ(manager->zombies.size(), 1u);
  Ref<MinigameZombieConversion> hunter = manager->zombies.front();
  ASSERT_GT(StepUntil([&] { return hunter->prey; }, 10), 0);
  Ref<MinigameZombieConversion> prey = hunter->prey;
  ASSERT_GT(StepUntil([&] { return prey->isZombie; }, 60 * 20), 0);
  EXPECT_EQ(manager->zombies.size(), 2u);
  Step(2);
  EXPECT_EQ(manager->humans.size(), 5u);
  EXPECT_EQ(FindObjectOfType<BallonMinigameManager>()->ballons, 5);
  EXPECT_TRUE(prey->aspects[1]->activeSelf()) << "it shows the zombie look";
}

TEST_F(ConversionTest, TooManyZombiesAskedForIsRefusedWithOneLineAndTheSelectorComesBack) {
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
  Log::Configure({}, "error");
  spdlog::default_logger()->sinks().push_back(sink);
  RegisterGameScenes(engine.scenes());
  engine.scenes().Register("ConversionTooManyZombies", [] {
    PhysicsMinigameLayout l;
    LoadPhysicsMinigameLayout(MinigameLayoutFile("Minigame_Conversion"), l);
    l.startZombie = 8;  // of 9 characters
    BuildPhysicsMinigameScene(l);
  });
  ASSERT_TRUE(engine.scenes().LoadSceneImmediately("ConversionTooManyZombies"));
  ASSERT_GT(StepUntil([&] { return engine.scenes().activeSceneName() == "MainMenu"; }, 60 * 5), 0);
  int lines = 0;
  for (const std::string& line : sink->last_formatted())
    lines += line.find("No puede haber mas zombies iniciales") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // The menu opens on the minigame selector, as after any minigame.
  EXPECT_GT(StepUntil([] {
              auto* selector = FindObjectOfType<MinigameSelector>();
              return selector && selector->gameObject()->activeInHierarchy();
            }, 60 * 5), 0);
  std::erase(spdlog::default_logger()->sinks(), sink);
}

}  // namespace
}  // namespace wb::test
