#pragma once
// A village house: its doors swing open while a living villager stands near
// it, and all open once the level is won.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class DoorRotations;

class NPCHome : public Component {
 public:
  // Villagers the doors open for. Filled by the villagers themselves when
  // they exist; any active object in the list counts as living.
  std::vector<Ref<GameObject>> npcs;
  bool openDoors = false;
  std::vector<Ref<DoorRotations>> doors;
  AudioClipPtr openDoor, closeDoor;
  Ref<AudioSource> source;
  bool shootSound = false;
  bool lastFrame = false;
  float nearDistance = 3;  // units from the house at which a villager holds the doors open

  // A door has nearly closed.
  void CloseDoor();

  void Start() override;
  void Update() override;
};

}  // namespace wb
