#pragma once
// The running indicator of a power-up in use: its icon inside a ring that
// fills with the elapsed part of its time. It removes itself in the first
// frame past its time and frees its power-up; the explosive arrow's never
// fills and goes as soon as the arrow has been shot.
#include "platform/Component.h"
#include "platform/Image.h"

namespace wb {

namespace ui {
class Image;
}

class PowerUpCanvas : public Component {
 public:
  Ref<ui::Image> icon, fill;
  float timer = 0;      // s the power-up runs; infinite for the explosive arrow
  int p = 0;            // its index in the power-up table
  float timeIndex = 0;  // s elapsed, game time
  bool canStart = false;
  bool isDinamite = false;

  void Init(float t, int power, const ImagePtr& i, bool dinamite);
  void Update() override;

 private:
  bool done_ = false;
};

}  // namespace wb
