#pragma once
// On a result or pause window: its buttons in one row for a controller,
// again ("BOTON RESTAR"), another minigame ("BOTON JUGAR"), then the rest.
#include <vector>

#include "platform/Component.h"

namespace wb {

namespace ui { class Button; }

class MinigamesNAvigation : public Component {
 public:
  std::vector<Ref<ui::Button>> botones;
  Ref<ui::Button> reintentar;
  Ref<ui::Button> ramdom;
  Ref<ui::Button> minigame;
  float t = 0;  // frame steps counted

  void Update() override;
};

}  // namespace wb
