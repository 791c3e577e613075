#pragma once
// A level's story after its win: when the story window first opens, its
// lines (in the player's language) and their portraits go into the dialogue
// box, the fireworks go on and the backdrop clears, so the win flight shows
// behind the box. The box opens the level's win window after the last line.
#include "platform/Component.h"
#include "tutorial/TextoToTranslate.h"

namespace wb {

namespace ui { class Image; }

class InLevelDialog : public Component {
 public:
  Ref<ui::Image> background;  // cleared to alpha 0 when the story starts
  Ref<GameObject> fireworks;  // switched on with the story; may be unset
  textoToTranslate tTot;

  void Start() override;
};

}  // namespace wb
