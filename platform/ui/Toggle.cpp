/*
 * Clicks and submits pass an IsInteractable check, while SetIsOn called from code does not; the
 * graphic is switched before handlers run.
 */
#include "platform/ui/Toggle.h"

#include "platform/GameObject.h"

namespace wb::ui {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  // No early return here, so the graphic is brought in line even when the value is unchanged.
  isOn_ = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace wb::ui
