#pragma once
// One piece of the on-screen crosshair: while the bow is drawn it closes in
// towards the half-way point between its rest place and the centre.
#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

namespace ui {
class RectTransform;
}

class CrossHairAiming : public Component {
 public:
  bool aiming = false;            // written every frame by the bow
  Vector3 startPos{0, 0, 0};      // world position when it first ran
  Ref<GameObject> parentPos;      // the crosshair's centre

  void Start() override;
  void Update() override;

 private:
  Vector3 Place() const;
  void SetPlace(const Vector3& p);
  ui::RectTransform* rect_ = nullptr;
};

}  // namespace wb
