#pragma once
// Fades and locks a whole UI subtree: its alpha multiplies every graphic
// below it; with interactable false the controls below ignore presses and
// focus moves; with blocksRaycasts false pointers pass through it.
#include "platform/Component.h"

namespace wb::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  void OnEnable() override;
  void OnDisable() override;
  // False when this object or a parent has a group that is not interactable.
  static bool AllowsInteraction(const GameObject* object);
};

}  // namespace wb::ui
