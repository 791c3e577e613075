#pragma once
// The demo bot's hand in a minigame (--autoplay): aims, through the player's
// own axes and shoot button, at the special targets the gallery offers and
// leaves the wrong ones alone (a villager board or figure, a decoy of the
// crowd, a popped balloon, a zombie already in the water). It leads moving
// targets by their motion over the arrow's flight.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reportable.h"

namespace wb {

class InputSystem;
class MiniGameInteraction;

class MinigameAutoplay : public Component, public Reportable {
 public:
  int drawFrames = 6;     // frame steps the shot is held before release
  float aimRadius = 0.4f; // m: the aim must fall this near the target's centre
  float gain = 0.9f;      // share of the remaining turn asked for in one frame
  float chase = 0.8f;     // share of the view's own miss added to it (the view eases behind)
  int shots = 0;

  // Whether a target is worth an arrow now, and the point to aim at.
  static bool Worth(const MiniGameInteraction& t, Vector3& aimPoint);
  // Whether a drawn bow should let go at it now (the flying zombie waits
  // for its moment; everything else is shot at once).
  static bool FireNow(const MiniGameInteraction& t);

  void Awake() override;
  void Update() override;
  void FillReport(Json& report) const override;

 private:
  MiniGameInteraction* Choose(Vector3& aimPoint) const;
  bool Aim(const Vector3& point, const Vector3& velocity);
  // No target that must be spared (the queen, a human) first under the view.
  bool ClearShot() const;
  void Axis(const char* name, float effective);
  void Release();

  InputSystem* input_ = nullptr;
  Ref<MiniGameInteraction> target_;
  Vector3 prevPoint_{0.0f};
  bool havePrev_ = false;
  int drawn_ = 0;
  int onTarget_ = 0;
};

}  // namespace wb
