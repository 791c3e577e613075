#pragma once
// A pressable control: a press released over it, or submit while it has the
// focus, calls every onClick handler (when interactable).
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace wb::ui {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // Presses it as a click would (tests, the demo bot).
  void Press();
  void OnPointerClick(const PointerEvent& e) override;
  void OnSubmit() override;
};

}  // namespace wb::ui
