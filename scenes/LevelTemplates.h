#pragma once
// The archery level's pieces built from primitives: the zombie (humanoid rig,
// agent, walk and attack motions whose events deliver its blows), the
// barricades and doors zombies batter (with their health bars and attack
// slots), and the village houses with their swinging doors.
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Template.h"

namespace wb {

class Animator;
class AnimatorController;
class MeshRenderer;
class GameObject;
class Transform;
class Obstacle;
struct FigureLook;
class ZombieObjective;

constexpr int kMinimapLayer = 8;  // markers only the minimap camera sees

Template ZombieTemplate();

// A look (FigureLookFor) on a rig built at its height, its renderer (returned)
// under `holder` (the root when null). Null without a mesh: the caller dresses
// the bones in primitives instead.
MeshRenderer* DressFigure(GameObject* root, const FigureLook& look, Transform* holder = nullptr);
// A state playing the figures' clip `clip` (its length, looping and events);
// without the file, a state of `fallback` carrying `events` at their times.
void AddClipState(AnimatorController& c, const char* state, const char* clip, float fallbackLength,
                  std::initializer_list<std::pair<const char*, float>> events = {});
// The balloon a dying zombie lets go (BallonController).
Template ZombieBalloonTemplate();

// The floating reward text over a killed zombie or a broken balloon (GoldReward).
Template GoldRewardTemplate();
// A minimap marker (ArrowFollow) on the minimap layer; its follower calls Init.
Template MinimapMarkerTemplate();
// The "GetCoin" bounce of a HUD icon (its animator, on `go`).
Animator* CoinBounce(GameObject* go);

// The loss window's two pictures of the princess (or of the king): struck by
// the player's own arrow, then taken by the zombies.
std::vector<ImagePtr> GameOverPictures(bool princess);

// A top-down camera over the field, drawn into a picture in the HUD's corner
// under `hud`; it sees only the minimap layer.
void BuildMinimap(Transform* hud, const Vector3& centre, float halfSize);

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
