#include "scenes/GameScenes.h"

#include <string>

#include "platform/SceneManager.h"
#include "scenes/DemoScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadScreenScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/RangeScene.h"
#include "scenes/ShowcaseScene.h"

namespace wb {

void RegisterGameScenes(SceneManager& scenes) {
  scenes.Register("Demo", BuildDemoScene);
  scenes.Register("Splash", BuildSplashScene);
  scenes.Register("MainMenu", BuildMainMenuScene);
  scenes.Register("LoadScreen", BuildLoadScreenScene);
  for (int n = 1; n <= 18; ++n) scenes.Register("Level_" + std::to_string(n), [n] { BuildLevelScene(n); });
  scenes.Register("Showcase", BuildShowcaseScene);
  scenes.Register("Range", BuildRangeScene);
}

std::string FirstSceneName() { return "Splash"; }

}  // namespace wb
