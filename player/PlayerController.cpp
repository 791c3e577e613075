/*
 * Each frame turns the body towards the rig, reads "Fire1" and builds up the draw; letting go
 * fires through Shoot, and Rearm opens the next shot after a delay. canShoot remembers that a draw
 * has begun, shootAgain that the delay is over, and a shot needs both.
 */
#include "player/PlayerController.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "player/CameraController.h"

namespace wb {

void PlayerController::Start() {
  if (Camera* cam = Camera::main(); cam && cam->transform()->parent()) {
    GameObject* parent = cam->transform()->parent()->gameObject();
    if (parent->GetComponent<CameraController>()) rig = parent;
  }
  crosshair = GameObject::FindWithTag("Crosshair");
}

void PlayerController::Update() {
  if (Time::timeScale() == 0) return;
  if (rig) {
    Quaternion turned = Quat::Slerp(transform()->rotation(), rig->transform()->rotation(),
                                    Time::deltaTime() * turnSmoothTime);
    transform()->SetRotation(turned);
  }
  isAiming = Input::GetButton("Fire1");
  if (isAiming) canShoot = true;
  if (arrowPath) arrowPath->SetActive(isAiming);
  // A release during the re-arm delay is not lost: canShoot stays set, so the arrow leaves in the
  // first frame after Rearm with the button up.
  if (!isAiming && canShoot && shootAgain) Shoot();
  if (isAiming) shootStrenght += 0.04f;
  // Capped at shootForce: 10 frames of drawing give 0.4 x 1000 = 400, and from 25 frames on it
  // stays at 1000.
  _shootForce = std::min(shootForce, shootStrenght * shootForce);
  // The crosshair narrows from 6 to 2 as the draw grows.
  if (crosshair) crosshair->transform()->SetLocalScale(Vector3(Mathf::Lerp(6, 2, _shootForce / shootForce)));
}

void PlayerController::Shoot() {
  shootAgain = false;
  if (arrowTemplate && arrowPath && arrowAim) {
    Vector3 from = arrowPath->transform()->position();
    Instantiate(arrowTemplate, from, Quat::LookRotation(arrowAim->transform()->position() - from));
  } else {
    Log::Once("PlayerController.template", "simple bow has no arrow template or aim points; the shot is lost");
  }
  canShoot = false;
  shootStrenght = 0;
  StartCoroutine(Rearm());
}

Routine PlayerController::Rearm() {
  co_await WaitForSeconds(shootDealy);
  shootAgain = true;
}

}  // namespace wb
