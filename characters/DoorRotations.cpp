/*
 * Swings a door towards its open angle while citizenNear is set and back towards zero otherwise.
 * Open remembers that the door has been opened, so the home's CloseDoor is called once per
 * opening, when the closing door falls below closedBelow.
 */
#include "characters/DoorRotations.h"

#include "characters/NPCHome.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Time.h"

namespace wb {

void DoorRotations::Start() {
  if (!home) home = GetComponentInParent<NPCHome>();
}

void DoorRotations::Update() {
  Transform* t = transform();
  const float step = Time::deltaTime() * timeToOpen;
  if (citizenNear) {
    t->SetLocalRotation(Quat::Slerp(t->localRotation(), Quat::Euler(initXangel, 0, angle), step));
    isClosing = false;
    Open = true;
  } else {
    t->SetLocalRotation(Quat::Slerp(t->localRotation(), Quat::Euler(initXangel, 0, 0), step));
    isClosing = true;
    if (!Open) return;
  }
  if (isClosing && t->localEulerAngles().z < closedBelow) {
    if (NPCHome* h = home) h->CloseDoor();
    Open = false;
  }
}

}  // namespace wb
