#pragma once
// The ears of the scene, on the main camera. Directional and distance-faded
// sounds are heard from the most recently enabled listener; with none, from
// the world origin looking along +Z.
#include "platform/Component.h"

namespace wb {

class AudioSystem;

class AudioListener : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioSystem* system_ = nullptr;
};

}  // namespace wb
