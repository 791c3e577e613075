#pragma once
// A gallery's numbers, read from assets/minigames/<scene>.json: which
// gallery it is, the controller's and the clocks' settings, the score
// counter's, and where its targets stand. A number outside its range leaves
// one log line and keeps its default.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace wb {

enum class GalleryKind { Balloons, Boards, Whack, Search, Apple, Windmill, Falling };

struct MinigameLayout {
  GalleryKind kind = GalleryKind::Balloons;
  // Controller and clocks.
  bool useStars = true;
  int starts = 0;          // 0..3
  bool canFailOnce = false;
  int inGame = 30;         // 1..300 s
  int initCount = 3;       // 0..10 s
  bool winOnTimeOver = false;
  bool haveCounter = true;
  std::string instructions = "Shoot!";
  std::string instrucciones = "¡Dispara!";
  // Score counter.
  int scoreStart = 0;      // 0..100
  int threeStars = 12;     // 1..100
  bool canZeroStars = true;
  bool endOnThreeStars = false;
  // Targets: how many, and the box they stand in (centre, half size; m).
  int targets = 12;        // 1..64
  Vector3 centre{0, 2, 25};
  Vector3 halfSize{10, 2, 4};
  float spin = 30;         // windmill: degrees per second, -180..180
  float spread = 20;       // balloons: metres below the ground the last one starts, 0..100
  float maxVelocity = 4;   // falling zombies: their speed limit, 0.5..30 m/s
};

// Read a gallery's file; false (and the built-in balloons gallery) when it cannot be used.
bool LoadMinigameLayout(const std::filesystem::path& file, MinigameLayout& out);
std::filesystem::path MinigameLayoutFile(const std::string& sceneName);
const char* GalleryKindName(GalleryKind kind);

}  // namespace wb
