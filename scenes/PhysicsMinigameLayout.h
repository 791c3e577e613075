#pragma once
// A physics or chase minigame's numbers, read from its file in
// assets/minigames/ like the galleries': the shared controller, clock and
// score-counter settings, plus what this kind needs. Every count and size
// outside its range is clamped to the nearer end with one log line.
#include <filesystem>
#include <string>

#include "platform/Json.h"
#include "scenes/MinigameLayout.h"

namespace wb {

enum class PhysicsKind { Bowling, Basket, Flappy, Pig, Queen, Conversion, Cannon };

struct PhysicsMinigameLayout {
  PhysicsKind kind = PhysicsKind::Bowling;
  MinigameLayout base;   // controller, clocks, score counter, the targets' box
  int arrows = 3;        // the quiver, 1..50
  float pinSpacing = 1.6f;  // bowling: m between pins, 0.8..4
  // Basket: the crate's floor centre and its inside size (m), and the air's
  // hold on a flung zombie (drag, 0..5 per second).
  Vector3 basketCentre{0, 0, 38.5f};
  Vector3 basketSize{10, 3, 10};
  float drag = 1;
  // Flappy: seconds between obstacles (1..20), their sliding speed (0.5..20
  // m/s), a kick's speed (0.5..30 m/s) and the way through them (2..10 m).
  float timeToInstantiate = 4;
  float obstacleVelocity = 3;
  float upforce = 6;
  float gapSize = 5;
  // Queen: the stretch of x she walks (m, -30..30) and her pace (0.2..10
  // m/s); `base.targets` zombies of her escort walk with her.
  float minX = -8, maxX = 8;
  float minVel = 1, maxVel = 2.5f;
  // Conversion: `base.targets` characters (kConversionMost at most), of which
  // this many start as zombies (0..kConversionMost; a set-up leaving fewer
  // than two humans is refused when the run starts).
  int startZombie = 3;
  // Cannon: seconds from loading to the shot (0.5..10), the shot's speed
  // along the barrel (2..60 m/s) and the barrel's tilt from the ground
  // (degrees, 10..80).
  float reloadTime = 3;
  float cannonForce = 14;
  float cannonTilt = 45;
};

// The largest crowd the conversion minigame is built with.
inline constexpr int kConversionMost = 40;

void from_json(const Json& j, PhysicsMinigameLayout& l);
bool LoadPhysicsMinigameLayout(const std::filesystem::path& file, PhysicsMinigameLayout& out);
// The kind named by a minigame file, or false when it is a gallery's.
bool PhysicsKindOf(const std::filesystem::path& file, PhysicsKind& kind);

}  // namespace wb
