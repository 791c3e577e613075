#pragma once
// The flappy lane's obstacle spawner: one obstacle at once, then one every
// `timeToInstantiate` seconds, drawn from its templates.
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

namespace wb {

class FlappyDoggeManager : public Component {
 public:
  float timeToInstantiate = 4;
  float timeIndex = 0;
  std::vector<Template> obstacles;

  void Start() override;
  void Update() override;
};

}  // namespace wb
