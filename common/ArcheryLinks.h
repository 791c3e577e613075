#pragma once
// The archery components' window onto controllers that other parts of the
// game own and that may be absent: the level, the tutorial, the minigame
// controller and the power-up manager. Each owner points its link here while it lives (and
// clears it when it goes); a null link reads as "that controller does not
// exist", which is how the bow, the camera and the arrow behave without it.
// One per engine (an Engine::State, not a frame system: it has no hooks), so
// tests never leak links into each other. The profile is read through
// Game_Manager::instance.
#include <functional>

namespace wb {

class LevelLink;
struct PowerUps_Manager;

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
  std::function<void()> addStar;  // one star more for the run (a pop-in star of the scene)
};

struct PowerUpsLink {
  bool explote = false;       // the explosive arrow is armed
  bool windowActive = false;  // the power-up window is up
};

class ArcheryLinks {
 public:
  // The current engine's links, added on first use.
  static ArcheryLinks& Get();

  LevelLink* level = nullptr;
  TutorialLink* tutorial = nullptr;
  MiniGameLink* minigame = nullptr;
  PowerUpsLink* powerUps = nullptr;

  // The running archery level, or null outside one.
  static LevelLink* Level() { return Get().level; }
  // The profile's aiming sensitivity and sound switch (1 and on without a profile).
  static float sensibility();
  static bool sound();
  // Entry 1 of the profile's power-up table (the explosive arrow), or null.
  static PowerUps_Manager* explosiveArrow();
  bool showGlobe() const { return minigame && minigame->globe; }
};

}  // namespace wb
