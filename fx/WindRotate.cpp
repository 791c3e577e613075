/*
 * Multiplying on the right turns the object about its own z, however it is tilted.
 */
#include "fx/WindRotate.h"

#include "platform/Time.h"

namespace wb {

void WindRotate::Update() {
  Transform* t = transform();
  t->SetLocalRotation(t->localRotation() * Quat::AngleAxis(speed * Time::deltaTime(), Vector3(0, 0, 1)));
}

}  // namespace wb
