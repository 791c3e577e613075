#pragma once
// A 3D label beside an obstacle in the player's language.
#include <string>

#include "platform/Component.h"

namespace wb {

class TextMesh;

class ObstacleLife : public Component {
 public:
  std::string english, spanish;
  Ref<TextMesh> text;

  void Awake() override;
  void Start() override;
};

}  // namespace wb
