#pragma once
// The level's stars on the head-up display: each drop of the level's star
// count hides the icon whose index equals the new count. `stars` starts at
// the number of icons shown, so a level starting above it hides nothing
// until its count falls below.
#include <vector>

#include "platform/Component.h"

namespace wb {

class StarHUD : public Component {
 public:
  int stars = 3;
  std::vector<Ref<GameObject>> starsPool;  // index 0 first

  void Update() override;
};

}  // namespace wb
