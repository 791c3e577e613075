#pragma once
// A ribbon left behind its object as it moves (arrows). Points older than
// `time` seconds fade out; drawn camera-facing, in one batch with the lines.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class RenderWorld;

class TrailRenderer : public Component {
 public:
  float time = 0.35f;            // seconds a point stays
  float startWidth = 0.12f;      // metres, at the object
  float endWidth = 0.0f;         // metres, at the oldest point
  Color startColor{1, 1, 1, 0.8f};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;
  int maxPoints = 48;

  struct Point {
    Vector3 position;
    float born;
  };
  void Clear() { points_.clear(); }
  const std::vector<Point>& points() const { return points_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend class RenderWorld;
  RenderWorld* world_ = nullptr;
  std::size_t slot_ = SIZE_MAX;
  std::vector<Point> points_;
  float clock_ = 0;
};

}  // namespace wb
