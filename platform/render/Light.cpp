/*
 * Registers the light while enabled; Awake must first fetch the render world.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderWorld.h"

namespace wb {

void Light::Awake() { world_ = &RenderWorld::Get(); }
void Light::OnEnable() { world_->Register(this); }
void Light::OnDisable() { world_->Unregister(this); }

}  // namespace wb
