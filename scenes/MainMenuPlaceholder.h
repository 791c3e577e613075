#pragma once

namespace wb {

// "MainMenu" until the real menu exists: the first-launch disclaimer, a
// button per normal level (locked ones greyed out), and the language switch.
void BuildMainMenuPlaceholder();

}  // namespace wb
