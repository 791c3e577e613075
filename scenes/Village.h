#pragma once
// The village around an archery level, as the archer sees it from the wall:
// the sky, sun and fog of its time of day; the ground (flat where people walk,
// rising into hills beyond), its paths and flowers; the castle wall and the
// courtyard wall in stone with crenellations and torches; fences, trees,
// rocks, carts, barrels and far farms. Everything still is merged into a few
// meshes, so the whole dressing costs a handful of draw calls. Only looks:
// the colliders and the navigation stay with the blocks the level builds.
#include "platform/Math.h"
#include "scenes/LevelLayout.h"

namespace wb {

// The flat walkable field the dressing keeps clear of hills (metres).
struct VillageField {
  float halfWidth = 50;
  float nearZ = -6;
  float farZ = 90;
};

// Height of the ground at (x, z): 0 on the field and a margin around it.
float VillageGroundHeight(float x, float z, const VillageField& field, std::uint32_t seed);

void BuildVillage(const LevelLayout& layout, const VillageField& field);

}  // namespace wb
