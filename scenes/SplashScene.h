#pragma once

namespace wb {

// "Splash": the first scene of a run. Creates the profile and fades into
// "MainMenu", which it loads in the background.
void BuildSplashScene();

}  // namespace wb
