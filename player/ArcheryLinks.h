#pragma once
// The archery components' window onto controllers that other parts of the
// game own and that may be absent: the profile, the tutorial, the minigame
// controller and the power-up manager. Each owner points its link here while
// it lives (and clears it when it goes); a null link reads as "that controller
// does not exist", which is how the bow, the camera and the arrow behave
// without it. One per engine, so tests never leak links into each other.
#include <functional>

#include "platform/EngineSystem.h"
#include "platform/Template.h"

namespace wb {

// What the archery reads of the profile.
struct ProfileLink {
  float sensibility = 1;     // aiming sensitivity, 1 = normal
  bool sound = true;         // sound effects on
  Template explosiveArrow;   // power-up table entry 1: the dynamite arrow
  bool* explosiveInUse = nullptr;  // entry 1's inUse, cleared by the blast
};

struct TutorialLink {
  bool canzoom = true;
  bool canMove = true;
  bool canshoot = true;
  bool hasZoomed = false;
  // The tutorial's own dialogue steps when the player aims or zooms; it checks
  // its state and queue itself.
  std::function<void()> onAiming;
  std::function<void()> onZooming;
};

struct MiniGameLink {
  bool pause = false;
  bool canStart = true;
  bool win = false;
  bool lose = false;
  bool globe = false;  // show the bow's and arrows' decoration
};

struct PowerUpsLink {
  bool explote = false;       // the explosive arrow is armed
  bool windowActive = false;  // the power-up window is up
};

class ArcheryLinks : public EngineSystem {
 public:
  // The current engine's links, added on first use.
  static ArcheryLinks& Get();

  ProfileLink* profile = nullptr;
  TutorialLink* tutorial = nullptr;
  MiniGameLink* minigame = nullptr;
  PowerUpsLink* powerUps = nullptr;

  float sensibility() const { return profile ? profile->sensibility : 1.0f; }
  bool sound() const { return profile ? profile->sound : true; }
  bool showGlobe() const { return minigame && minigame->globe; }
};

}  // namespace wb
