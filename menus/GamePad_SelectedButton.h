#pragma once
// Makes the focused button pulse (and its shadows follow the growth) inside a
// bright frame, so keyboard and controller players always see where they are;
// any other button eases back to its own size, unframed.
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
  Color frameColor{1, 1, 1, 1};
  float frameWidth = 10;  // in the button's own units
  float frameMargin = 14;  // outside its edges

  void Start() override;
  void Update() override;

  GameObject* frame() const { return frame_.get(); }

 private:
  void BuildFrame();
  void ShowFrame(bool on);

  Ref<GameObject> frame_;
};

}  // namespace wb
