#pragma once
// Draws its object's graphic a second time underneath, shifted by
// effectDistance (canvas units, y up) in effectColor: a drop shadow for
// buttons and titles. The focused-button pulse moves it as the button grows.
#include "platform/Component.h"
#include "platform/Math.h"

namespace wb::ui {

class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;  // the shadow fades with the graphic

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wb::ui
