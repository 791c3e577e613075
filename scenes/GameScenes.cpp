#include "scenes/GameScenes.h"

#include "platform/SceneManager.h"
#include "profile/GameData.h"
#include "scenes/DemoScene.h"
#include "scenes/FiguresScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadScreenScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MinigamePhysicsScenes.h"
#include "scenes/MinigameScenes.h"
#include "scenes/RangeScene.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/SplashScene.h"
#include "scenes/StoryDialog.h"
#include "scenes/TutorialScene.h"

namespace wb {

void RegisterGameScenes(SceneManager& scenes) {
  scenes.Register("Demo", BuildDemoScene);
  scenes.Register("Splash", BuildSplashScene);
  scenes.Register("MainMenu", BuildMainMenuScene);
  scenes.Register("LoadScreen", BuildLoadScreenScene);
  // Every archery level of the level table, each built from its layout file:
  // a new level is a new entry there and a new file in assets/levels/.
  for (const Levelclass& entry : GameData::LoadLevels(GameData::AssetsDir() / "levels.json")) {
    if (entry.isMinigame || entry.LevelName.empty()) continue;
    scenes.Register(entry.LevelName, [file = LevelLayoutFile(entry.LevelName), name = entry.LevelName] {
      BuildLevelScene(file);
      BuildStoryDialog(name);
    });
  }
  // The minigame entries with a gallery file in assets/minigames/.
  RegisterMinigameScenes(scenes);
  // The physics and chase minigames after them: their files name their own kinds.
  RegisterPhysicsMinigameScenes(scenes);
  RegisterTutorialScene(scenes);
  scenes.Register("Showcase", BuildShowcaseScene);
  scenes.Register("Range", BuildRangeScene);
  scenes.Register("Figures", BuildFiguresScene);
}

std::string FirstSceneName() { return "Splash"; }

}  // namespace wb
