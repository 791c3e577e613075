#include "fx/LookAtCamera.h"

#include "platform/render/Camera.h"

namespace wb {

// After the frame steps, so it faces where the view and its walker ended up.
void LookAtCamera::LateUpdate() {
  Camera* cam = Camera::main();
  if (!cam) return;
  Transform* t = transform();
  const Vector3 look = cam->transform()->position() - t->position();
  if (glm::dot(look, look) > 1e-8f) t->SetRotation(Quat::LookRotation(look));
}

}  // namespace wb
