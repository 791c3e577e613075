#pragma once
// Turns its object each frame to look at the main camera's position: the
// villagers' hearts face the archer wherever they walk. Without a camera it
// keeps its rotation.
#include "platform/Component.h"

namespace wb {

class LookAtCamera : public Component {
 public:
  void LateUpdate() override;
};

}  // namespace wb
