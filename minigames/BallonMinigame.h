#pragma once
// A balloon of the balloons gallery: rises at 2 or 3 m/s; red, blue or green
// give 2, 4 or 6 arrows and as much gold when shot, and one point.
#include <vector>

#include "common/MiniGameInteraction.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Mesh.h"

namespace wb {

class AudioSource;
class MeshRenderer;

class BallonMinigame : public MiniGameInteraction {
 public:
  float velocity = 2;
  AudioClipPtr clip;
  Ref<GameObject> ballon;  // the balloon's look, hidden at the pop
  Template popEffect;
  Template floatingText;
  std::vector<MeshPtr> aspects;
  Color ballonColor{1, 0, 0, 1};
  bool isBroken = false;
  int arrowAmount = 2;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
  void Explote();

 private:
  float fall_ = 0;  // m/s downward after the pop
};

}  // namespace wb
