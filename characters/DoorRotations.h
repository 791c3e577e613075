#pragma once
// A swinging house door: turns open while its house says a villager is near,
// swings back otherwise, and tells the house when it has nearly closed.
#include "platform/Component.h"

namespace wb {

class NPCHome;

class DoorRotations : public Component {
 public:
  bool citizenNear = false;  // set by the house each frame
  float initXangel = 0;      // the door's fixed tilt, degrees
  float angle = 90;          // opening angle about its local z, degrees
  float timeToOpen = 10;     // turning speed factor
  float closedBelow = 55;    // degrees: passing under this while closing counts as closed
  Ref<NPCHome> home;
  bool isClosing = false;
  bool Open = false;

  void Start() override;
  void Update() override;
};

}  // namespace wb
