#pragma once
// Makes the focused button pulse (and its shadows follow the growth); any
// other button eases back to its own size.
#include <vector>

#include "menus/PingPongScale.h"

namespace wb {

namespace ui {
class Selectable;
class Shadow;
}  // namespace ui

class GamePad_SelectedButton : public Component {
 public:
  PulseCycle pulse;
  Vector3 initScale{1, 1, 1};
  Ref<ui::Selectable> button;  // the first below it, else its own
  std::vector<Ref<ui::Shadow>> shadows;
  float X_modifier = 2, Y_modifier = 2;

  void Start() override;
  void Update() override;
};

}  // namespace wb
