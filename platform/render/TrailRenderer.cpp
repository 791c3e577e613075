/*
 * Records where its object has been as a list of timed points, oldest first, kept between OnEnable
 * and OnDisable in the render world's register.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/RenderWorld.h"

namespace wb {

void TrailRenderer::Awake() {
  world_ = &RenderWorld::Get();
  points_.reserve(static_cast<std::size_t>(maxPoints));
}
void TrailRenderer::OnEnable() { world_->Register(this); }
void TrailRenderer::OnDisable() { world_->Unregister(this); }

void TrailRenderer::LateUpdate() {
  clock_ += Time::deltaTime();
  // Points are added in time order, so the expired ones form a prefix and the scan can stop at the
  // first young one. This runs before the emitting test, so a stopped trail still runs out.
  std::size_t expired = 0;
  while (expired < points_.size() && clock_ - points_[expired].born > time) ++expired;
  if (expired) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
  if (!emitting) return;
  Vector3 here = transform()->position();
  if (!points_.empty() && glm::distance(points_.back().position, here) < minVertexDistance) return;
  if (static_cast<int>(points_.size()) >= maxPoints) points_.erase(points_.begin());
  points_.push_back({here, clock_});
}

}  // namespace wb
