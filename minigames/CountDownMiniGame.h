#pragma once
// A countdown's number that pops back to full size at each drop and then
// slowly shrinks toward half. Only in minigame scenes.
#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

namespace ui { class Text; }

class CountDownMiniGame : public Component {
 public:
  int savedArrow = 0;
  float actualArrows = 0;
  Ref<ui::Text> text;
  Vector3 initscale{1.0f};

  void Start() override;
  void Update() override;
};

}  // namespace wb
