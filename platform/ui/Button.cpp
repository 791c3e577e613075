/*
 * Sends clicks and submits through Press, so one interactable check guards onClick.
 */
#include "platform/ui/Button.h"

namespace wb::ui {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }
void Button::OnSubmit() { Press(); }

}  // namespace wb::ui
