#pragma once
// A balloon that a dying zombie lets go: it takes one of three colours (red,
// blue, green paying 2, 4 and 6 arrows, and twice that in gold), swells to
// its size and rises, and pops when an arrow strikes it. A pop keeps a kill
// streak alive without lengthening it.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class Collider;
class MeshRenderer;

struct BallonConfig {
  float lift = 3;          // m/s^2 upwards until the top speed
  float size = 0.6f;       // scale it swells towards
  float popLinger = 0.5f;  // s the pop effect goes before the pop sound ends
};

class BallonController : public Component {
 public:
  BallonConfig config;

  float velocity = 4;            // m/s, top speed of the rise
  AudioClipPtr clip;             // the pop
  Ref<GameObject> ballon;        // the visible balloon
  Template pop;                  // pop effect; its particles take the balloon's colour
  Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
  Template floatingText;         // reward text (GoldReward)
  Color ballonColor{1, 1, 1, 1};
  Ref<AudioSource> source;       // its own sound while it rises
  int arrowAmount = 1;           // replaced when it first runs
  bool popped = false;

  // Pops it: arrows and gold to the level, the streak kept, the reward shown.
  void Explote();

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Colour();
  Vector3 rise_{0, 0, 0};  // m/s
};

}  // namespace wb
