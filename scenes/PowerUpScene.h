#pragma once
// The power-up side of an archery level: the manager, its window of six
// buttons over the level's window holder, the running indicators' holder and
// template, the gravity music, and the HUD's POWER button wired to the window.

namespace wb {

class LevelManager;
struct ArcheryRig;

void BuildPowerUps(LevelManager* level, const ArcheryRig& rig);

}  // namespace wb
