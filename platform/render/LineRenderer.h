#pragma once
// A ribbon through a list of points (aiming guides, ropes), camera-facing,
// drawn in one batch with the trails.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class RenderWorld;

class LineRenderer : public Component {
 public:
  std::vector<Vector3> positions;  // world space unless useWorldSpace is false
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
  void SetPosition(int index, const Vector3& p);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  RenderWorld* world_ = nullptr;
  std::size_t slot_ = SIZE_MAX;
};

}  // namespace wb
