/*
 * Multiplies a small local turn onto the rotation each frame, scaled by frame time.
 */
#include "minigames/WindmillSpin.h"

#include "platform/Time.h"

namespace wb {

void WindmillSpin::Update() {
  Transform* t = transform();
  t->SetLocalRotation(t->localRotation() * Quat::AngleAxis(degreesPerSecond * Time::deltaTime(), Vector3(0, 0, 1)));
}

}  // namespace wb
