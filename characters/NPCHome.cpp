/*
 * Decides each frame whether the doors should stand open, from the level's win flag or from
 * villagers in range, and hands the answer to each door through citizenNear. The opening sound and
 * CloseDoor share one audio source, so a new sound cuts off the one before.
 */
#include "characters/NPCHome.h"

#include <algorithm>

#include "characters/DoorRotations.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

namespace wb {

void NPCHome::Start() {
  doors.clear();
  for (DoorRotations* d : GetComponentsInChildren<DoorRotations>(true)) doors.emplace_back(d);
  if (!source) source = GetComponent<AudioSource>();
}

void NPCHome::Update() {
  LevelLink* level = ArcheryLinks::Level();
  if (level && level->win) {
    // Doors already held open by a villager do not sound again on the win.
    if (!lastFrame) shootSound = true;
    openDoors = true;
  } else {
    const Vector3 here = transform()->position();
    // Squared distances are compared, which spares a root: 3 units become 9.
    const float near2 = nearDistance * nearDistance;
    openDoors = std::any_of(npcs.begin(), npcs.end(), [&](const Ref<GameObject>& n) {
      if (!n || !n->activeInHierarchy()) return false;
      Vector3 d = n->transform()->position() - here;
      return glm::dot(d, d) <= near2;
    });
    if (openDoors != lastFrame) shootSound = true;
  }
  lastFrame = openDoors;
  for (const Ref<DoorRotations>& d : doors)
    if (d) d->citizenNear = openDoors;
  if (shootSound) {
    if (openDoor && source) {
      source->Stop();
      source->clip = openDoor;
      source->Play();
    }
    shootSound = false;
  }
}

void NPCHome::CloseDoor() {
  if (!source || !closeDoor) return;
  source->Stop();
  source->clip = closeDoor;
  source->Play();
}

}  // namespace wb
