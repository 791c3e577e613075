// A level that ends in a story, won as a player wins it: the story opens in
// place of the win window, in the player's language with the speakers'
// portraits, passes line by line with the player's continue, and its last
// line opens the win window. The levels are the game's own scenes, built
// from a copy of the game's data with fewer zombies so a win comes quickly.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/AssetsDir.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestDriver.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"
#include "tutorial/SistemaDialogo.h"
#include "tutorial/StoryTexts.h"

namespace wb::test {
namespace {

namespace fs = std::filesystem;

// The game's data copied to a folder of the test's own, pointed at while it lives.
class SmallLevels {
 public:
  SmallLevels() : from_(AssetsDir()) {
    fs::copy(from_, dir_.path(), fs::copy_options::recursive);
    if (const char* old = std::getenv("WALLBOW_ASSETS")) old_ = old, hadOld_ = true;
    setenv("WALLBOW_ASSETS", dir_.path().c_str(), 1);
  }
  ~SmallLevels() { hadOld_ ? setenv("WALLBOW_ASSETS", old_.c_str(), 1) : unsetenv("WALLBOW_ASSETS"); }
  // Two zombies from the pool and none placed at the door.
  void Shrink(const std::string& scene) {
    const fs::path file = dir_.path() / "levels" / ("level" + scene.substr(scene.find('_')) + ".json");
    std::string text;
    ASSERT_TRUE(JsonText::ReadText(file, text)) << file;
    Json j = Json::parse(text);
    j["zombieAmount"] = 2;
    j["zombieToDoor"] = 0;
    std::ofstream(file) << j.dump();
  }
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_.path() / relative) << text; }

 private:
  fs::path from_;
  TempDir dir_;
  std::string old_;
  bool hadOld_ = false;
};

class StoryDialogTest : public EngineTest {
 protected:
  void SetUp() override { Log::Configure({}, "error"); }
  // The level built with the player's language and ruler, its start shop
  // left with PLAY, then every zombie struck as it comes out until the win.
  LevelManager* Win(const std::string& scene, bool english, bool princess) {
    RegisterGameScenes(engine.scenes());  // from the data as it is now
    EXPECT_TRUE(engine.scenes().LoadSceneImmediately(scene));
    Game_Manager::instance->EN = english;
    Game_Manager::instance->isPrinces = princess;
    EXPECT_TRUE(engine.scenes().LoadSceneImmediately(scene));  // built again for this player
    Step(2);
    driver.PressKey(KeyCode::Return);
    LevelManager* level = LevelManager::instance;
    for (int frame = 0; frame < 60 * 60 && !level->win; ++frame) {
      for (ZombieController* z : engine.FindObjectsOfType<ZombieController>())
        if (!z->dead) z->Dead(false);
      Step();
    }
    EXPECT_TRUE(level->win);
    return level;
  }
  bool Shown(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
  }
  // The portrait shown beside the line (the box shows one at a time).
  std::string Speaking() {
    for (const Ref<GameObject>& p : SistemaDialogo::instance->bardos)
      if (p && p->activeInHierarchy()) return p->name();
    return "";
  }

  ui::UiTestDriver driver{engine};
};

TEST_F(StoryDialogTest, AWonLevelTellsItsStoryLineByLineThenOpensTheWinWindow) {
  struct Case {
    const char* scene;
    bool english, princess;
    std::vector<std::string> speakers;  // the portrait of each line, as the player sees it
  } cases[] = {
      {"Level_6", true, true, {"Maid", "Bard", "Bard", "Bard"}},
      {"Level_12", false, false, {"Story", "King", "King"}},
      {"Level_18", true, true, {"Story", "Princess", "Bard", "Story"}},
  };
  const StoryTexts stories = StoryTexts::Load(StoryTexts::DefaultFile());
  SmallLevels data;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const LessonText* story = stories.Find(c.scene);
    ASSERT_TRUE(story);
    const std::vector<std::string>& lines = c.english ? story->en : story->es;
    ASSERT_EQ(lines.size(), c.speakers.size());
    data.Shrink(c.scene);
    LevelManager* level = Win(c.scene, c.english, c.princess);
    for (int frame = 0; frame < 60 * 20 && !Shown("StoryWindow"); ++frame) Step();
    ASSERT_TRUE(Shown("StoryWindow"));
    Step();
    EXPECT_FALSE(Shown("Win")) << "the story comes first";
    EXPECT_EQ(level->backGround->GetComponent<ui::Image>()->color.a, 0) << "the win flight shows clear behind it";
    EXPECT_TRUE(GameObject::Find("Fireworks")->activeSelf());
    EXPECT_EQ(driver.Focused(), "ButtonToContinue");

    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(i);
      Step(3);
      EXPECT_EQ(Speaking(), c.speakers[i]);
      EXPECT_NE(driver.TextOf("Line"), lines[i]) << "still typing";
      driver.PressKey(KeyCode::Return);  // shows it whole
      Step();
      EXPECT_EQ(driver.TextOf("Line"), lines[i]);
      EXPECT_EQ(Shown("Win"), false);
      driver.PressKey(KeyCode::Return);  // passes it
      Step();
    }
    EXPECT_TRUE(Shown("Win"));
    EXPECT_FALSE(Shown("StoryWindow"));
    ASSERT_EQ(level->windows.size(), 1u) << "the story left the window stack";
    EXPECT_EQ(level->windows.front()->name(), "Win");
    EXPECT_EQ(driver.Focused(), "WinNext");
  }
}

TEST_F(StoryDialogTest, ALevelWithoutAStoryOpensTheWinWindowAtOnce) {
  SmallLevels data;
  data.Shrink("Level_2");
  LevelManager* level = Win("Level_2", true, true);
  for (int frame = 0; frame < 60 * 20 && !Shown("Win"); ++frame) Step();
  EXPECT_TRUE(Shown("Win"));
  EXPECT_FALSE(GameObject::Find("StoryWindow"));
  EXPECT_EQ(level->windows.size(), 1u);
}

TEST_F(StoryDialogTest, ABadStoryFileEndsEveryLevelWithoutAStory) {
  SmallLevels data;
  data.Shrink("Level_6");
  data.Write("tutorial/story.json", R"({"Level_6": {"en": ["One"], "es": ["Uno", "Dos"], "bardo": ["Bard"]}})");
  EXPECT_TRUE(StoryTexts::Load(StoryTexts::DefaultFile()).stories.empty());
  Win("Level_6", true, true);
  for (int frame = 0; frame < 60 * 20 && !Shown("Win"); ++frame) Step();
  EXPECT_TRUE(Shown("Win"));
  EXPECT_FALSE(GameObject::Find("StoryWindow"));
}

}  // namespace
}  // namespace wb::test
