#pragma once
// The people of an archery level and the staging of its end, built into the
// scene by the level builder: free peasants in the field, a maid held in each
// guarded house (paired with the maid panels), the princess at her place, the
// head-up display pieces, and the win camera path with fireworks and parade.
// Call BuildLevelPeople once, after the houses, the courtyard and the windows.
#include <vector>

#include "platform/Math.h"
#include "platform/Template.h"

namespace wb {

class GameObject;
class LevelManager;
class MaidCanvasManager;
class PeasantController;
class Princes;
class Transform;

struct LevelPeopleSpec {
  int peasants = 6;                         // free peasants standing in the field
  Vector3 fieldCentre{0, 0, 48};            // they stand around here...
  Vector2 fieldHalfSize{16, 10};            // ...within this half-size on x and z
  Vector3 princessOffsets{3.5f, 0, 2.5f};   // half-size of her running rectangle
};

// A villager body (humanoid ragdoll, agent, motions, hearts); `free` selects
// the peasant look, otherwise a maid.
Template VillagerTemplate(bool free);

std::vector<PeasantController*> BuildPeasants(const LevelPeopleSpec& spec);
// One maid inside each guarded house, handed to the maid panels in house order.
std::vector<PeasantController*> BuildMaids(MaidCanvasManager* panels);
// Doorsteps tagged "NPCHome" where villagers are safe: before an open
// house's door, behind a guarded one.
void BuildDoorsteps();
// The object tagged "Princes" becomes the princess (or the king).
Princes* BuildPrincess(GameObject* place, const LevelPeopleSpec& spec);
// Kill streak, gold, zombie counter, level name, stars and maid panels on
// the level's canvas; the score and stars in its win window.
// Returns the maid panels' manager.
MaidCanvasManager* BuildLevelDisplay(LevelManager* level);
// The win camera flying to the princess, fireworks over her and the parade.
void BuildWinSequence(LevelManager* level, const Vector3& princess);

// All of the above in order.
void BuildLevelPeople(LevelManager* level, const LevelPeopleSpec& spec = {});

}  // namespace wb
