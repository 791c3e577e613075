#pragma once
// The arrow icon of the head-up display: bounces whenever the arrow count it
// shows grows.
#include "platform/Component.h"

namespace wb {

class Animator;
namespace ui {
class Text;
}

class AmmunitionHolder : public Component {
 public:
  Ref<ui::Text> text;
  Ref<Animator> anim;
  int savedArrow = 0;
  float actualArrows = 0;

  void Start() override;
  void Update() override;
};

}  // namespace wb
