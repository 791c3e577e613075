#pragma once
// On a result window: with no other unlocked minigame to move on to, the
// "BOTON JUGAR" button goes and "BOTON RESTAR" takes the focus.
#include <vector>

#include "platform/Component.h"

namespace wb {

namespace ui { class Button; }

class MinigamePlayButtonSetUp : public Component {
 public:
  std::vector<Ref<ui::Button>> b;
  Ref<ui::Button> play;
  Ref<ui::Button> restar;
  bool once = true;

  void Start() override;
  void Update() override;
};

}  // namespace wb
