#pragma once
// A pig of the pig minigame: runs between the points of its point holder
// (one drawn at a time; the same may come again), laughing now and then.
// An arrow blows it up for 5 gold and a point.
#include <vector>

#include "common/MiniGameInteraction.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;

class MiniGamePig : public MiniGameInteraction {
 public:
  Ref<GameObject> pigPoints;
  std::vector<Vector3> targets;
  Vector3 target{0.0f};
  float velocity = 1;
  Template explosion;
  AudioClipPtr clip;
  std::vector<AudioClipPtr> laught;
  Ref<AudioSource> source;
  int laughtMax = 5;
  int laughtMin = 2;
  float laughtIndex = 0;
  int repeatRatio = 0;

  static constexpr float kArrive = 2.5f;

  void Start() override;
  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
  void SelectTarget();
};

}  // namespace wb
