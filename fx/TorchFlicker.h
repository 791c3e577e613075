#pragma once
// The flames of the village's torches: each sways and flickers in its own
// rhythm (one component for all of them, so a frame costs one walk of a
// short list).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class TorchFlicker : public Component {
 public:
  std::vector<Ref<GameObject>> flames;
  float size = 1;  // a flame's rest scale

  void Update() override;

 private:
  float clock_ = 0;
};

}  // namespace wb
