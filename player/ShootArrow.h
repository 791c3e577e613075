#pragma once
// The player's bow: keeps the quiver and refills it one arrow at a time,
// draws while the shoot control is held, and on release creates an arrow aimed
// at the point under the screen centre. Shows the dynamite while the explosive
// arrow is armed (the next arrow is the dynamite arrow), writes the ammunition
// count and refill progress to the HUD, and tells the crosshair pieces whether
// the bow is drawn.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class Animator;
class AudioSource;
class ArcheryLinks;
class CrossHairAiming;
namespace ui {
class Image;
class Text;
}

class ShootArrow : public Component {
 public:
  Ref<GameObject> arrowPos;  // where arrows appear (position and rotation)
  Ref<GameObject> arrow;     // the arrow shown nocked on the bow
  Ref<Animator> anim;        // states "bowPull" and "none"
  Ref<GameObject> dinamite;  // the dynamite shown on the bow while armed
  float shootDealy = 0.5f;   // s, re-arm delay after a shot
  Template arrowTemplate;
  // The dynamite arrow when the profile's power-up table has no template for it.
  Template explosiveArrowTemplate;
  float shootForce = 1000;   // m/s of every arrow, and the full draw strength
  float _shootForce = 0;     // this frame's draw strength
  float shootStrenght = 0;   // grows by 0.08 per frame while drawing
  bool isAiming = false;
  bool canShoot = false;     // a draw has begun and has not been shot yet
  bool shootAgain = true;    // re-armed
  bool canRecharge = true;
  Ref<GameObject> crosshair;
  std::vector<AudioClipPtr> shoots, pullOfBow;  // release and draw sounds
  Ref<AudioSource> sounds;                      // plays them
  std::vector<Ref<CrossHairAiming>> cross_;
  int arrowOverlimit = 20;   // base quiver in a level
  float timeToRecharge = 3;  // s per arrow
  float timeIndex = 0;
  int arrows = 20;           // the quiver (scene value outside levels); nothing caps it
  Ref<GameObject> globe;     // decoration shown only in minigames
  Ref<ui::Image> arrowTimer;
  Ref<ui::Text> arrowText;
  bool shootInput = false;   // the on-screen shoot control is held

  // The on-screen shoot control calls this on press and again on release.
  void ShootInput() { shootInput = !shootInput; }
  void Shoot();
  // Under the screen centre: the first hit along the camera's view, else 300 m ahead.
  Vector3 GetPoint() const;

  void Start() override;
  void Update() override;

 private:
  bool Guarded() const;
  void Refill();
  void ShowDinamite();
  void ShowHud();
  void Draw();
  Routine Rearm();
  const Template& NextTemplate() const;

  ArcheryLinks* links_ = nullptr;
  bool waitRelease_ = false;  // after a guarded frame the shoot input must be up once before a draw
  int shownArrows_ = -1;  // the count last written to arrowText
  Ref<AudioSource> fuse_;  // the dynamite's own looping sound
};

}  // namespace wb
