#pragma once
// The HUD's cue when a guarded house falls (its last obstacle, the door,
// broken by the zombies; a house shut because its maids died does not
// count): a banner for a few seconds, an alarm, a dust burst at the door and
// a small shake of the view. The houses are read once at start.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class Obstacle;
class ZombieObjective;

class HouseFallCue : public Component {
 public:
  Ref<GameObject> banner;
  Ref<AudioSource> source;
  AudioClipPtr alarm;
  float bannerSeconds = 3;
  float shake = 0.45f;  // camera shake, 0..1 (the dynamite gives 1)
  int dust = 45;        // particles of the burst at the door

  int fallen() const { return fallen_; }

  void Start() override;
  void Update() override;

 private:
  struct House {
    Ref<ZombieObjective> group;
    Ref<Obstacle> door;  // the group's last obstacle
    Vector3 at{0.0f};
    bool down = false;
  };
  void Fall(House& h);

  std::vector<House> houses_;
  float bannerLeft_ = 0;
  int fallen_ = 0;
};

}  // namespace wb
