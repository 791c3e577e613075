/*
 * Links the group to the RectTransform beside it while enabled.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace wb::ui {

void CanvasGroup::OnEnable() {
  if (auto* rt = GetComponent<RectTransform>()) rt->group_ = this;
}

void CanvasGroup::OnDisable() {
  // Clears the link only if it is still this group's, so another group's link survives.
  if (auto* rt = GetComponent<RectTransform>(); rt && rt->group_ == this) rt->group_ = nullptr;
}

// One enabled, locked group at any level refuses; a null object is allowed.
bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (g && g->isActiveAndEnabled() && !g->interactable) return false;
  }
  return true;
}

}  // namespace wb::ui
