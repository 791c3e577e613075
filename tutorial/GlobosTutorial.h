#pragma once
// A tutorial balloon: rises 2 or 3 m/s, red, blue or green for 2, 4 or 6
// arrows. An arrow bursts it once: the arrows go to the bow, a reward text
// and a burst in its colour show, and the tutorial counts it. Above height
// 73, or once the balloon lesson is over, it vanishes with a burst.
#include "common/MiniGameInteraction.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class GlobosTutorial : public MiniGameInteraction {
 public:
  float speed = 4;
  int arrows = 1;
  float maxHeight = 73;
  Color color{1, 1, 1, 1};
  Ref<GameObject> ballon;  // the mesh, hidden at the burst
  Template burst;          // the burst effect, tinted with `color`
  Template floatingText;   // the reward text
  AudioClipPtr clip;       // the burst sound
  bool isBroken = false;

  void Start() override;
  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;

 private:
  void Burst();
};

}  // namespace wb
