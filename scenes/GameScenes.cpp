#include "scenes/GameScenes.h"

#include "platform/SceneManager.h"
#include "scenes/DemoScene.h"
#include "scenes/ShowcaseScene.h"

namespace wb {

void RegisterGameScenes(SceneManager& scenes) {
  scenes.Register("Demo", BuildDemoScene);
  scenes.Register("Showcase", BuildShowcaseScene);
}

std::string FirstSceneName() { return "Demo"; }

}  // namespace wb
