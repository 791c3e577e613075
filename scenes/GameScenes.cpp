#include "scenes/GameScenes.h"

#include "platform/SceneManager.h"
#include "scenes/DemoScene.h"

namespace wb {

void RegisterGameScenes(SceneManager& scenes) { scenes.Register("Demo", BuildDemoScene); }

std::string FirstSceneName() { return "Demo"; }

}  // namespace wb
