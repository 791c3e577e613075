#include "common/MiniGameInteraction.h"

namespace wb {

void MiniGameInteraction::OnHit(const Vector3& /*point*/, const Vector3& /*direction*/) {}

}  // namespace wb
