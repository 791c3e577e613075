#pragma once
// A pop-in: grows from nothing to its set size and chimes when shown.
#include "platform/Component.h"

namespace wb {

class AudioSource;

class MaidScale : public Component {
 public:
  float target = 0.77858f;  // final scale on every axis
  float rate = 4;           // per second, of the way left
  float scale = 0;          // magnitude of the scale it was placed with

  void Start() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace wb
