#pragma once
// The aiming rig: turns by yaw and pitch from a one-finger drag or the
// "Horizontal"/"Vertical" axes, blends its camera between the normal and the
// zoomed placement, points the bow at what lies under the screen centre and
// fades the on-screen buttons while a controller is in use. The camera is a
// child of the rig; the aim is the camera's forward axis.
#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class ArcheryLinks;
class Camera;
class Inputs;
namespace ui {
class EventSystem;
class Image;
class Text;
}

class CameraController : public Component {
 public:
  float yaw = 0;    // degrees about the vertical axis
  float pitch = 0;  // degrees; positive looks down, kept within pitchMinMax
  float sensibility = 10;  // turn factor in use; 0.4 x initSensibility while zoomed
  float initSensibility = 10;
  bool invertY = false;
  Vector2 pitchMinMax{-40, 85};
  float rotationSmoothTime = 0.12f;  // seconds
  Vector3 rotationSmoothVelocity{0, 0, 0};
  Vector3 currentRotation{0, 0, 0};  // smoothed (pitch, yaw, 0)
  Ref<GameObject> crosshair;         // tagged "Crosshair"
  Vector3 startRotation{0, 0, 0};
  float newSensibilityValue = 1;  // 2 x the profile's sensitivity
  float inputSpeed = 10;          // how fast the rig follows the smoothed rotation
  Vector3 rotations{0, 0, 0};     // offsets added to the bow's aim angles
  Ref<ui::Image> zoomButton, shootButton, powerUpsButton;
  Color zoomColor{1, 0.85f, 0.3f, 1};
  Color initZoomColor{1, 1, 1, 1};
  Ref<GameObject> positionNoZoom, positionZoom;  // placement markers, children of the rig
  Ref<GameObject> longBow;
  float zoomVel = 2;
  float zoomOUT = 60;  // field of view, degrees
  float zoomIN = 30;
  bool zoom = false;
  bool touch = true;
  bool gamepad = false;
  float horizontal = 0, vertical = 0;  // this frame's turn input
  bool zoomInput = false;              // the touch zoom toggle
  bool isTutorial = false;             // leave the buttons' opacity alone
  // A stick turns this many degrees a second at full tilt (times the profile's
  // sensitivity, eased while zoomed); the tilt past the input table's dead zone
  // is raised to stickCurve, so small tilts make fine corrections.
  float stickDegreesPerSecond = 150;
  float stickCurve = 2;

  // Degrees this frame for a stick value past its dead zone, and back: the
  // stick value that turns `degrees` this frame (clamped to a full tilt).
  float StickTurn(float axis) const;
  float StickForTurn(float degrees) const;

  // The zoom toggle (on-screen zoom control, "Fire3").
  void TouchZoom();

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool Paused() const;
  void Opacity();
  void AimBow();
  void _Inputs();
  void ZoomBlend();
  void Turn();
  void FadeButton(ui::Image* image, ui::Text* label, float target, bool isZoom) const;

  ArcheryLinks* links_ = nullptr;
  ui::EventSystem* events_ = nullptr;
  Ref<Camera> camera_;
  Ref<ui::Text> zoomLabel_, shootLabel_, powerLabel_;  // fade with their buttons
};

}  // namespace wb
