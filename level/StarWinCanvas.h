#pragma once
// Lights the win window's stars one per frame step up to the level's count.
#include <vector>

#include "platform/Component.h"

namespace wb {

class StarWinCanvas : public Component {
 public:
  std::vector<Ref<GameObject>> stars;
  int i = 0;  // stars lit so far

  void Update() override;
};

}  // namespace wb
