#pragma once
// The archery level's pieces built from primitives: the zombie (humanoid rig,
// agent, walk and attack motions whose events deliver its blows), the
// barricades and doors zombies batter (with their health bars and attack
// slots), and the village houses with their swinging doors.
#include "platform/Math.h"
#include "platform/Template.h"

namespace wb {

class GameObject;
class Obstacle;
class ZombieObjective;

Template ZombieTemplate();

struct ObstacleSpec {
  Vector3 position{0.0f};  // centre of its base
  float yaw = 0;           // its front (where the slots are) faces this way
  Vector3 size{4, 1.4f, 0.5f};  // low: the archer sees the heads of the zombies behind it
  float health = 100;
  int slots = 3;
  bool isDoor = false;     // the main door
  bool navBlock = true;    // zombies cannot walk through it while it stands
};

// An obstacle under `group`'s object, appended to the group's list.
Obstacle* BuildObstacle(ZombieObjective* group, const ObstacleSpec& spec, const Color& color);

struct HouseSpec {
  Vector3 position{0.0f};
  float yaw = 0;            // the house door faces this way
  float barricade = 0;      // health of a barricade before its door; 0: none
  float door = 150;         // health of the house door
  bool guarded = false;     // a maid is held inside (the door is an objective)
};

// A house tagged "NPCHome" with its swinging door; when guarded, the group of
// obstacles in front of it. Returns the house object.
GameObject* BuildHouse(const HouseSpec& spec, int index);

}  // namespace wb
