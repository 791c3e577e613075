#pragma once
// The level's extra creatures from its layout file: the pig (its timer and
// wander points) and the bull (its grazing place). Both are optional blocks:
//
//   "pig":  {"start": 60, "again": 60, "targets": [[x, z], ...]}
//     start, again  s before the first pig and after a shot one, 1 to 3600
//     targets       up to 16 wander points, each coordinate -200 to 200 m
//   "bull": {"at": [x, z], "yaw": 0}
//     at            its grazing place, each coordinate -200 to 200 m
//     yaw           degrees, -360 to 360
//
// and the places of the three allies the power-ups bring in:
//
//   "ninja":   {"at": [x, z], "yaw": 0}       where the ninja appears
//   "archers": {"row": [[x, y, z], ...], "yaw": 0}
//     row           1 to 8 places of the allied archers (y: what they stand on, 0 to 50 m)
//   "dancer":  {"at": [x, z], "yaw": 0}       where the dancer lures the zombies
//
// A value out of range logs one line and reads as the nearer end; a block of
// the wrong shape logs one line and the level has no such creature (without
// the ninja's place the ninja appears at the power-up manager's).
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/Template.h"

namespace wb {

class LevelManager;

struct PigSpec {
  float start = 60, again = 60;
  std::vector<Vector2> targets;
};
struct BullSpec {
  Vector2 at{0, 0};
  float yaw = 0;
};
// A place on the ground (or, for the archers, on the wall) and a heading.
struct AllySpot {
  Vector3 at{0.0f};
  float yaw = 0;
};
struct CreatureSpec {
  std::optional<PigSpec> pig;
  std::optional<BullSpec> bull;
  std::optional<AllySpot> ninja, dancer;
  std::vector<AllySpot> archers;
};

CreatureSpec LoadCreatures(const std::filesystem::path& layoutFile);
Template PigTemplate();
Template BullTemplate();
Template NinjaTemplate();
Template ArcherTemplate();
Template DancerTemplate();
// The pig's timer and wander points, the grazing bull, the hidden archers
// and dancer, and the ninja's place.
void BuildCreatures(LevelManager* level, const CreatureSpec& spec);

}  // namespace wb
