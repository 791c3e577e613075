#pragma once
// "MainMenu": the village seen from above with zombies wandering it, the
// menu camera gliding between panel posts, and the window stack with the
// disclaimer, rescue choice, mode selector, level selector, settings,
// information, quit, rating and update windows (shop, minigames and more
// games are titled windows that later work fills).
namespace wb {

void BuildMainMenuScene();

}  // namespace wb
