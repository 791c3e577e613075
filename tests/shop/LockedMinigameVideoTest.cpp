// The locked-minigame window's video: watched to its end it opens that
// minigame once, and the minigame stays locked; closed early it opens nothing.
#include "minigames/Minigame.h"
#include "platform/ads/HeadlessVideoBackend.h"
#include "shop/ADManager.h"
#include "tests/menus/MenuFixture.h"

namespace wb::test {
namespace {

class LockedMinigameVideoTest : public MenuTest {
 protected:
  void SetUp() override {
    auto b = std::make_unique<HeadlessVideoBackend>();
    backend = b.get();
    RewardedVideo::Get().Use(std::move(b));
    OpenMenu();
    Step(40);  // the first video loads
    ASSERT_TRUE(RewardedVideo::Get().IsLoaded());
    ASSERT_TRUE(Press("Play"));
    ASSERT_TRUE(Press("Minigames"));
    minigame = GameObject::Find("Minigame1")->GetComponent<Minigame>();
    ASSERT_TRUE(minigame && minigame->isLocked);
    levelId = minigame->levelID;  // the button is gone once its minigame opens
    ASSERT_TRUE(Press("Minigame1"));
    ASSERT_EQ(Top(), "MinigameLocked");
  }
  const Levelclass& Entry() { return profile()->levels[static_cast<std::size_t>(levelId)]; }

  HeadlessVideoBackend* backend = nullptr;
  Minigame* minigame = nullptr;
  int levelId = 0;
};

TEST_F(LockedMinigameVideoTest, AWatchedVideoPlaysTheMinigameOnceAndItStaysLocked) {
  const std::string scene = Entry().LevelName;
  ASSERT_TRUE(!scene.empty() && scene != "MainMenu");
  const int gold = profile()->gold;
  ASSERT_TRUE(Press("LockedVideo"));
  ASSERT_TRUE(backend->showing());
  backend->Finish();
  Step(3);
  EXPECT_EQ(engine.scenes().activeSceneName(), scene);
  EXPECT_FALSE(Entry().isUnlock) << "one video buys one play";
  EXPECT_EQ(profile()->gold, gold) << "a scene video pays no gold";
  EXPECT_FALSE(ADManager::instance->loadScene);
}

TEST_F(LockedMinigameVideoTest, AVideoClosedEarlyOpensNothing) {
  ASSERT_TRUE(Press("LockedVideo"));
  ASSERT_TRUE(backend->showing());
  backend->Abandon();
  Step(3);
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
  EXPECT_EQ(Top(), "MinigameLocked");
  EXPECT_FALSE(ADManager::instance->loadScene);
}

}  // namespace
}  // namespace wb::test
