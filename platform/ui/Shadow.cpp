/*
 * Links the shadow to its object's RectTransform while enabled; disabling leaves another shadow's
 * link alone.
 */
#include "platform/ui/Shadow.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace wb::ui {

void Shadow::OnEnable() {
  if (auto* rt = GetComponent<RectTransform>()) rt->shadow_ = this;
}

void Shadow::OnDisable() {
  if (auto* rt = GetComponent<RectTransform>(); rt && rt->shadow_ == this) rt->shadow_ = nullptr;
}

}  // namespace wb::ui
