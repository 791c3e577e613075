#pragma once
// The simpler bow: turns with the aiming rig, draws while "Fire1" is held and
// shoots an arrow template that moves by itself. No quiver, sounds or power-ups.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Template.h"

namespace wb {

class PlayerController : public Component {
 public:
  float turnSmoothTime = 0.2f;
  float shootDealy = 0.5f;  // s
  float shootForce = 1000;
  bool shootAgain = true;
  Ref<GameObject> arrowPath;  // start point; shown as the aim guide while drawing
  Ref<GameObject> arrowAim;   // the point the arrow looks at
  Template arrowTemplate;
  float _shootForce = 0;
  float shootStrenght = 0;    // grows by 0.04 per frame while drawing
  bool isAiming = false;
  bool canShoot = false;
  Ref<GameObject> rig;        // the aiming rig: parent of the main camera with a CameraController
  Ref<GameObject> crosshair;

  void Shoot();
  void Start() override;
  void Update() override;

 private:
  Routine Rearm();
};

}  // namespace wb
