#pragma once
// The tutorial's pop-up target: it rises half a second after it is shown and
// is ready half a second later; the first hit knocks it down and, 0.5 s
// later, ends the shooting lesson. A second hit before that counts nothing.
#include "common/MiniGameInteraction.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class TutorialTarget : public MiniGameInteraction {
 public:
  AudioClipPtr upSound, downSound, zombieDown;
  bool isHit = true;  // down until it has risen
  bool ready = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
  void NextState();

 private:
  void Up();
  void Ready();
  void Play(const char* state);
};

}  // namespace wb
