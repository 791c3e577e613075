/*
 * Registers the line while enabled, through the world pointer Awake sets first.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/RenderWorld.h"

namespace wb {

void LineRenderer::Awake() { world_ = &RenderWorld::Get(); }
void LineRenderer::OnEnable() { world_->Register(this); }
void LineRenderer::OnDisable() { world_->Unregister(this); }

// An index outside the list is ignored; SetPositionCount makes room.
void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = p;
}

}  // namespace wb
