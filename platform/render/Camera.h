#pragma once
// A view of the world from its object's transform, looking along forward
// (+Z), with +X to the right of the picture and +Y up. Screen points are
// measured from the bottom-left corner in the pixels of the reference screen
// (1920 x 1080 whatever the window, as pointer positions are), or in the
// target picture's pixels; viewport points run 0..1 across the view. The
// picture's shape (aspect) is the window's. The camera tagged "MainCamera" is main().
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/render/Ray.h"

namespace wb {

class RenderWorld;

enum class CameraClear { Sky, SolidColor, DepthOnly };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height, metres
  CameraClear clearFlags = CameraClear::Sky;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int depth = 0;            // cameras draw from low to high depth
  int cullingMask = -1;     // layers it shows (bit per GameObject layer)
  // Renders into this picture instead of the window (thumbnails, minimap).
  ImagePtr targetImage;
  bool renderEveryFrame = true;  // false: only after RequestRender()
  // A turn of the drawn picture only (a shake): the transform, so the aim and
  // every ray and screen point of the camera, stays where the game put it.
  Quaternion viewTurn = Quat::identity;

  // The enabled camera tagged "MainCamera", or null.
  static Camera* main();

  int pixelWidth() const;   // of screen points (reference screen or target picture)
  int pixelHeight() const;
  float aspect() const;     // width / height of the window or the target picture
  Matrix4 worldToCameraMatrix() const;
  // The view the picture is drawn with: worldToCameraMatrix turned by viewTurn.
  Matrix4 drawnViewMatrix() const;
  Matrix4 projectionMatrix() const;

  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  // x, y in pixels; z is the distance in front of the camera (negative behind).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // z is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

  void RequestRender() { renderRequested_ = true; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  RenderWorld* world_ = nullptr;
  bool renderRequested_ = false;
};

}  // namespace wb
