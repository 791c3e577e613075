/*
 * Passes a hit to the base class, then counts it, keeps its point and direction and rewrites the
 * label.
 */
#include "player/RangeTarget.h"

#include <string>

#include "platform/render/TextMesh.h"

namespace wb {

void RangeTarget::OnHit(const Vector3& point, const Vector3& direction) {
  MiniGameInteraction::OnHit(point, direction);
  hits += 1;
  lastPoint = point;
  lastDirection = direction;
  if (label) label->SetText("Hits: " + std::to_string(hits));
}

}  // namespace wb
