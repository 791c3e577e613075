#pragma once
// The archery level set-ups the frame benchmarks share.
#include <string_view>

namespace wb {

class Engine;
class LevelManager;

namespace bench {

// The level with the most zombies, houses and barricades.
inline constexpr const char* kHeaviestLevel = "Level_18";

// Loads an archery level with the game's scenes registered and runs its first
// frame (the pool, the first navigation build); its start shop is still open.
LevelManager* LoadLevel(Engine& engine, std::string_view scene = kHeaviestLevel);

// The heaviest level in play: the start shop closed, all 100 zombies released
// near the obstacles (which hold for the whole run) and 40 s of play, so every
// zombie stands at work.
LevelManager* CrowdedHeaviestLevel(Engine& engine);

}  // namespace bench
}  // namespace wb
