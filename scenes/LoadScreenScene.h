#pragma once

namespace wb {

// "LoadScreen": title, picture and advice of the scene being loaded, and the
// start button. The profile hands it the scene name (Game_Manager::LoadScene).
void BuildLoadScreenScene();

}  // namespace wb
