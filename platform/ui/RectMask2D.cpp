/*
 * Registers the mask on its object's RectTransform while enabled; disabling clears the link only
 * if it still names this mask.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace wb::ui {

void RectMask2D::OnEnable() {
  if (auto* rt = GetComponent<RectTransform>()) rt->mask_ = this;
}

void RectMask2D::OnDisable() {
  if (auto* rt = GetComponent<RectTransform>(); rt && rt->mask_ == this) rt->mask_ = nullptr;
}

}  // namespace wb::ui
