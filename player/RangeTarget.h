#pragma once
// The shooting range's board: counts the arrows that hit it and shows the
// count on a floating label.
#include "common/MiniGameInteraction.h"

namespace wb {

class TextMesh;

class RangeTarget : public MiniGameInteraction {
 public:
  int hits = 0;
  Vector3 lastPoint{0, 0, 0};
  Vector3 lastDirection{0, 0, 0};
  Ref<TextMesh> label;

  void OnHit(const Vector3& point, const Vector3& direction) override;
};

}  // namespace wb
