#include "player/CrossHairAiming.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

namespace wb {

namespace {
constexpr float kCloseInSpeed = 5;
}

// A piece of a UI crosshair is placed by its anchored position (canvas units
// from the centre it hangs under); a piece in the world by its position.
void CrossHairAiming::Start() {
  rect_ = GetComponent<ui::RectTransform>();
  startPos = rect_ ? Vector3(rect_->anchoredPosition, 0) : transform()->position();
}

Vector3 CrossHairAiming::Place() const {
  return rect_ ? Vector3(rect_->anchoredPosition, 0) : transform()->position();
}

void CrossHairAiming::SetPlace(const Vector3& p) {
  if (rect_)
    rect_->anchoredPosition = Vector2(p);
  else
    transform()->SetPosition(p);
}

void CrossHairAiming::Update() {
  if (!aiming) {
    SetPlace(startPos);
    return;
  }
  if (!parentPos) {
    Log::Once("CrossHairAiming.parentPos", "crosshair piece has no centre to close in on");
    return;
  }
  // The UI centre is the origin of its pieces' anchored positions.
  Vector3 centre = rect_ ? Vector3(0) : parentPos->transform()->position();
  Vector3 goal = (startPos + centre) * 0.5f;
  SetPlace(Vec3::Lerp(Place(), goal, Time::deltaTime() * kCloseInSpeed));
}

}  // namespace wb
