#pragma once
// Shows dead zombies against every zombie of the level ("12 / 40").
#include "platform/Component.h"

namespace wb {
namespace ui {
class Text;
}

class ZombieCounter : public Component {
 public:
  Ref<ui::Text> text;
  void Start() override;
  void Update() override;

 private:
  int shownDead_ = -1, shownTotal_ = -1;
};

}  // namespace wb
