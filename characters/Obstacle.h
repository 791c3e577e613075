#pragma once
// One barrier zombies batter: health with a two-part bar (the first fill drops
// at each blow, the second follows once the blow is applied a second later),
// attack slots in front of it, and a break effect. The level's main door is
// one too.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class MeshRenderer;
class ObstacleDebris;
class ZombieController;
class ZombieObjective;
namespace ui {
class Image;
}

// A place in front of an obstacle. Taken by the first zombie that reaches it
// and never given back.
struct ObstacleSlot {
  Ref<ZombieController> zombie;
  Ref<GameObject> point;
};

class Obstacle : public Component {
 public:
  std::vector<ObstacleSlot> slots;
  Ref<ZombieObjective> zObjtive;  // the group this is the front of (set each frame by the group)
  float health = 100;             // start health; afterwards the shown health
  bool isDoor = false;
  bool isFull = false;            // closed to zombies: everyone behind it is dead
  float maxHealth = 0;
  float damageCounter = 0;        // received, not yet applied
  Ref<GameObject> canvas;
  Ref<ui::Image> healthBar, damageBar;
  // The same two fills as boxes in the world, scaled along x from the bar's
  // left edge; fillWidth is their full length.
  Ref<GameObject> healthFill, damageFill;
  float fillWidth = 1;
  // The health fill's colour by what is left: full, half, nearly gone.
  Color fullColor{0.25f, 0.85f, 0.3f, 1}, halfColor{1, 0.82f, 0.15f, 1}, lowColor{0.9f, 0.15f, 0.1f, 1};
  std::vector<AudioClipPtr> hits;
  AudioClipPtr breakObstacle;
  std::vector<Vector3> positions;  // where break effects appear; empty: the obstacle itself
  Template breakEffect;
  Color explosioncolor{1, 1, 1, 1};
  bool modifyScale = false;
  float scaleModifier = 1;
  Ref<AudioSource> source;
  // Where its boards fly when it breaks (the level's one, found at start);
  // without one it just goes.
  Ref<ObstacleDebris> debris;
  float time = 4;
  bool exploteOnce = true;
  float actualHealth = 0;

  // One blow; applied a second later with whatever else came in meanwhile.
  void GetDamage(int damage);
  // Called each frame by the group whose front this is; breaks a spent obstacle.
  void Init(ZombieObjective* group);

  void Start() override;
  void Update() override;

 private:
  void ShowFill(GameObject* fill, float fraction) const;
  Color HealthColor(float fraction) const;
  void ApplyDamage();
  void Break(ZombieObjective* group);
  Ref<MeshRenderer> healthLook_;
};

}  // namespace wb
