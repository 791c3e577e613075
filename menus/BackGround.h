#pragma once
// The main menu's dimming layer: fades to `a` opacity behind open windows and
// clears when they close.
#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

namespace ui {
class Image;
}

class BackGround : public Component {
 public:
  float speed = 1;    // Lerp rate per second
  float a = 0.6f;     // opacity behind windows
  float index = 0;    // opacity now
  Color color{0, 0, 0, 1};

  void ActiveBackground() { FadeTowards(a); }
  void DeactiveBackground() { FadeTowards(0); }

  void Start() override;

 private:
  void FadeTowards(float target);
  Ref<ui::Image> image_;
};

}  // namespace wb
