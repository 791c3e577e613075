/*
 * Creates UI objects, sets the stretched placement and converts window pixels back to own units.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"

namespace wb::ui {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  return go->AddComponent<RectTransform>();
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

Vector2 RectTransform::WindowToLocal(Vector2 window) const {
  // A zero scale counts as 1, so the division below stays finite.
  Vector2 s{unitScale_.x != 0 ? unitScale_.x : 1, unitScale_.y != 0 ? unitScale_.y : 1};
  return (window - windowRect_.min) / s;
}

}  // namespace wb::ui
