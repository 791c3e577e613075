/*
 * Turns touch, mouse, stick and button input into the aim of the view and the bow. Update() fades
 * the buttons, points the bow, reads the input and blends the zoom; LateUpdate() then applies the
 * turn through Turn(). The two halves share horizontal and vertical, filled by _Inputs(), and
 * sensibility, which ZoomBlend() lowers while zoomed so that the same input turns the view less.
 * Start() must run before Update(), which uses the links it looks up.
 */
#include "player/CameraController.h"

#include <algorithm>
#include <cmath>

#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "common/Inputs.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {

// Touch drags become degrees through this (with sensibility).
constexpr float kTouchFactor = 0.069f;
constexpr float kZoomSensibility = 0.4f;
constexpr float kAimAheadWithoutHit = 50;

}  // namespace

void CameraController::Start() {
  links_ = &ArcheryLinks::Get();
  events_ = &ui::EventSystem::current();
  startRotation = transform()->eulerAngles();
  // Kept as the unzoomed turn factor. ZoomBlend() sets sensibility from it whenever it runs, so a
  // later change to sensibility alone does not last.
  initSensibility = sensibility;
  crosshair = GameObject::FindWithTag("Crosshair");
  if (zoomButton) initZoomColor = zoomButton->color;
  auto label = [](ui::Image* button) -> ui::Text* {
    Transform* t = button ? button->transform()->Find("Label") : nullptr;
    return t ? t->gameObject()->GetComponent<ui::Text>() : nullptr;
  };
  zoomLabel_ = label(zoomButton);
  shootLabel_ = label(shootButton);
  powerLabel_ = label(powerUpsButton);
  camera_ = GetComponentInChildren<Camera>();
  if (!camera_) camera_ = Camera::main();
}

// Flips the request, which _Inputs() later turns into zoom. The null test on links_ lets this be
// called before Start().
void CameraController::TouchZoom() {
  if (!links_ || !links_->tutorial || links_->tutorial->canzoom)
    zoomInput = !zoomInput;
  else
    zoom = false;
}

bool CameraController::Paused() const {
  if (const LevelLink* level = ArcheryLinks::Level(); level && (level->wCanvas || level->pause)) return true;
  return links_->minigame && links_->minigame->pause;
}

void CameraController::Update() {
  if (Paused()) return;
  // Clearing zoomInput too drops a zoom toggled on earlier, so the view does not zoom by itself
  // once the tutorial allows it again.
  if (links_->tutorial && !links_->tutorial->canzoom) zoom = zoomInput = false;
  Opacity();
  if (Input::GetButtonDown("Fire3")) TouchZoom();
  if (!camera_) {
    Log::Once("CameraController.camera", "aiming rig has no camera; aim and zoom skipped");
    _Inputs();
    return;
  }
  AimBow();
  _Inputs();
  ZoomBlend();
}

void CameraController::AimBow() {
  if (!longBow) {
    Log::Once("CameraController.longBow", "aiming rig has no bow to point");
    return;
  }
  Transform* cam = camera_->transform();
  Vector3 origin = cam->position(), forward = cam->forward();
  Vector3 rig = transform()->position();
  RaycastHit hit;
  // With nothing under the screen centre, the target lies 50 units from the bow along the view.
  // The angles are then taken from the rig's position, not the bow's.
  Vector3 target = Physics::Raycast(origin, forward, hit) ? hit.point
                                                          : longBow->transform()->position() + kAimAheadWithoutHit * forward;
  Vector3 angles = Quat::EulerAngles(Quat::LookRotation(target - rig)) + rotations;
  longBow->transform()->SetRotation(Quat::Euler(angles));
}

void CameraController::_Inputs() {
  // The first finger that is not on a control turns the view.
  const auto& touches = Input::touches();
  Vector2 moved{0, 0};
  // Any finger counts, even one on a button, so holding a control shuts out mouse and stick, and
  // the view rests unless another finger drags.
  bool anyTouch = !touches.empty();
  for (const Touch& t : touches) {
    if (events_->IsPointerOverGameObject(t.fingerId)) continue;
    moved = t.deltaPosition;
    break;
  }
  newSensibilityValue = 2 * ArcheryLinks::sensibility();
  // Turn() multiplies by sensibility, which zoom eases; these divide by its unzoomed value.
  const float perTurn = initSensibility > 0 ? 1 / initSensibility : 0;
  Vector2 mouse = !anyTouch && Input::cursorLocked() ? Input::mouseDelta() : Vector2(0, 0);
  if (anyTouch) {
    // With a profile sensitivity of 1, a 10 pixel drag gives 0.069 x 10 = 0.69, which Turn() makes
    // 6.9 degrees at a sensibility of 10.
    horizontal = kTouchFactor * (moved.x * (newSensibilityValue * 0.5f));
    vertical = kTouchFactor * (moved.y * (newSensibilityValue * 0.5f));
  } else if (mouse != Vector2(0, 0)) {
    // A captured mouse pointer has its own scale, in degrees a pixel.
    const float degreesPerPixel = Game_Manager::instance ? Game_Manager::instance->mouseSensitivity
                                                         : Game_Manager::kDefaultMouseSensitivity;
    // Mouse travel is already a distance, so unlike the stick it is not multiplied by the frame
    // time.
    horizontal = mouse.x * degreesPerPixel * perTurn;
    vertical = mouse.y * degreesPerPixel * perTurn;
  } else {
    horizontal = StickTurn(Input::GetAxisRaw("Horizontal")) * perTurn;
    vertical = StickTurn(Input::GetAxisRaw("Vertical")) * perTurn;
  }
  TutorialLink* tutorial = links_->tutorial;
  if (!tutorial || tutorial->canzoom) {
    zoom = (Inputs::instance && Inputs::instance->Zoom()) || zoomInput;
    if (tutorial && zoom) tutorial->hasZoomed = true;
  } else {
    zoom = false;
  }
}

float CameraController::StickTurn(float axis) const {
  // At the defaults and 0.02 s a frame, full tilt gives 150 x 0.02 = 3 degrees and half tilt a
  // quarter of that, 0.75. The power is taken of the absolute value, and the sign is put back at
  // the end.
  const float tilt = std::pow(std::min(std::abs(axis), 1.0f), stickCurve);
  const float degrees = tilt * stickDegreesPerSecond * ArcheryLinks::sensibility() * Time::deltaTime();
  return axis < 0 ? -degrees : degrees;
}

float CameraController::StickForTurn(float degrees) const {
  // The inverse must include the zoom, which StickTurn() leaves to Turn(). Zoomed, the 3 degrees
  // of a full tilt become 1.2, so 0.3 degrees is a quarter of it and needs a tilt of 0.5.
  const float zoomEase = initSensibility > 0 ? sensibility / initSensibility : 0;
  const float full = stickDegreesPerSecond * ArcheryLinks::sensibility() * Time::deltaTime() * zoomEase;
  if (full <= 0 || stickCurve <= 0) return 0;
  const float tilt = std::pow(std::min(std::abs(degrees) / full, 1.0f), 1 / stickCurve);
  return degrees < 0 ? -tilt : tilt;
}

void CameraController::ZoomBlend() {
  Camera& cam = *camera_;
  const float dt = Time::deltaTime();
  float t;
  if (zoom) {
    if (TutorialLink* tutorial = links_->tutorial) {
      if (tutorial->onZooming) tutorial->onZooming();
      tutorial->hasZoomed = true;
    }
    sensibility = kZoomSensibility * initSensibility;
    cam.fieldOfView = Mathf::Lerp(cam.fieldOfView, zoomIN, dt * zoomVel);
    // t is 30 / 60 = 0.5 at the normal field of view and 1 at 30, so the placement goes from the
    // halfway blend to positionZoom as the field narrows.
    t = Mathf::Clamp01(zoomIN / cam.fieldOfView);
    if (crosshair) crosshair->transform()->SetLocalScale(Vector3(Mathf::Lerp(1, 2, t)));
  } else {
    sensibility = initSensibility;
    cam.fieldOfView = Mathf::Lerp(cam.fieldOfView, zoomOUT, dt * zoomVel);
    if (crosshair) crosshair->transform()->SetLocalScale(Vector3(Mathf::Lerp(2, 1, zoomOUT / cam.fieldOfView)));
    t = Mathf::Clamp01(cam.fieldOfView / zoomOUT);
  }
  if (!positionNoZoom || !positionZoom) {
    Log::Once("CameraController.markers", "aiming rig has no zoom placements; the camera stays put");
    return;
  }
  Transform* from = (zoom ? positionNoZoom : positionZoom)->transform();
  Transform* to = (zoom ? positionZoom : positionNoZoom)->transform();
  cam.transform()->SetLocalRotation(Quat::Slerp(from->localRotation(), to->localRotation(), t));
  cam.transform()->SetLocalPosition(Vec3::Slerp(from->localPosition(), to->localPosition(), t));
}

// The thumb controls show only while touch is the last input used: a stick,
// a key or the mouse fades them out, a finger brings them back.
void CameraController::Opacity() {
  if (isTutorial) return;
  if (Input::GetAxis("Horizontal") != 0 || Input::GetAxis("Vertical") != 0) touch = false, gamepad = true;
  const bool pointerMoved = Input::mouseDelta() != Vector2(0, 0) || Input::GetMouseButtonDown(0);
  if (Input::touchCount() == 0 && (pointerMoved || Input::anyKeyDown())) touch = false;
  // Tested last, so a finger wins over a stick or mouse used in the same frame.
  if (Input::touchCount() > 0) touch = true, gamepad = false;
  const float target = touch ? 1.0f : 0.0f;
  FadeButton(zoomButton, zoomLabel_.get(), target, true);
  FadeButton(shootButton, shootLabel_.get(), target, false);
  FadeButton(powerUpsButton, powerLabel_.get(), target, false);
}

void CameraController::FadeButton(ui::Image* image, ui::Text* label, float target, bool isZoom) const {
  if (!image) return;
  // Closes a share of the remaining gap: at 0.02 s a frame that is 4 percent, so a fade from 1 to
  // 0 first reaches 0.96. The alpha is written over the zoom tint below, which would otherwise
  // undo the fade.
  float alpha = Mathf::Lerp(image->color.a, target, 2 * Time::deltaTime());
  Color c = isZoom ? (zoom ? zoomColor : initZoomColor) : image->color;
  c.a = alpha;
  image->color = c;
  if (label) label->color.a = alpha;
}

void CameraController::LateUpdate() {
  if (!links_) return;
  if (LevelLink* level = ArcheryLinks::Level()) {
    bool windowUp = links_->powerUps && links_->powerUps->windowActive;
    if (level->wCanvas || level->pause || windowUp) return;
  }
  if (links_->tutorial && !links_->tutorial->canMove) {
    zoom = false;
    // Only the target angles are cleared. The rig holds its rotation, and once movement is allowed
    // again Turn() eases it back to the starting direction.
    yaw = pitch = 0;
    return;
  }
  if (links_->minigame && !links_->tutorial) {
    const MiniGameLink& m = *links_->minigame;
    if (m.pause || m.win || m.lose) return;
  }
  Turn();
}

void CameraController::Turn() {
  yaw += horizontal * sensibility;
  const bool invert = invertY != (Game_Manager::instance && Game_Manager::instance->invertY);
  pitch += invert ? vertical * sensibility : -vertical * sensibility;
  // Clamping the running sum means that input past a limit is not stored up, so the view turns
  // back as soon as the input reverses.
  pitch = Mathf::Clamp(pitch, pitchMinMax.x, pitchMinMax.y);
  // Smoothed twice: SmoothDamp() eases the angles, keeping its speed in rotationSmoothVelocity
  // between frames, and the Lerp() below makes the rig follow at inputSpeed.
  currentRotation = Vec3::SmoothDamp(currentRotation, Vector3(pitch, yaw, 0), rotationSmoothVelocity,
                                     rotationSmoothTime, Time::deltaTime());
  Quaternion goal = Quat::Euler(startRotation + currentRotation);
  transform()->SetLocalRotation(Quat::Lerp(transform()->localRotation(), goal, Time::deltaTime() * inputSpeed));
}

}  // namespace wb
