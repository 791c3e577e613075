#pragma once
// The sun: a directional light shining along its object's forward axis. The
// first enabled one lights the scene and casts the shadows.
#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class RenderWorld;

class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 0.8f;
  bool shadows = true;
  float shadowStrength = 0.55f;  // 0: no darkening, 1: black shadows

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderWorld* world_ = nullptr;
};

}  // namespace wb
