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
// A value out of range logs one line and reads as the nearer end; a block of
// the wrong shape logs one line and the level has no such creature.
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
struct CreatureSpec {
  std::optional<PigSpec> pig;
  std::optional<BullSpec> bull;
};

CreatureSpec LoadCreatures(const std::filesystem::path& layoutFile);
Template PigTemplate();
Template BullTemplate();
// The pig's timer and wander points, and the grazing bull.
void BuildCreatures(LevelManager* level, const CreatureSpec& spec);

}  // namespace wb
