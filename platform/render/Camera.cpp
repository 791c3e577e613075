/*
 * Registers a camera with the render world while it is enabled and converts points between world,
 * viewport and screen space. The conversions rest on worldToCameraMatrix and projectionMatrix; the
 * screen versions scale by pixelWidth and pixelHeight and hand over to the viewport versions. The
 * shake in viewTurn enters drawnViewMatrix alone, so picking is unaffected by it.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderWorld.h"

namespace wb {

Camera* Camera::main() {
  // Find may give null, which makes main() null too, whereas Awake uses Get and dereferences its
  // result later.
  RenderWorld* w = RenderWorld::Find();
  return w ? w->mainCamera() : nullptr;
}

void Camera::Awake() { world_ = &RenderWorld::Get(); }
void Camera::OnEnable() { world_->Register(this); }
void Camera::OnDisable() { world_->Unregister(this); }

int Camera::pixelWidth() const { return targetImage ? targetImage->width : static_cast<int>(kReferenceScreen.x); }
int Camera::pixelHeight() const { return targetImage ? targetImage->height : static_cast<int>(kReferenceScreen.y); }

float Camera::aspect() const {
  // Before Awake there is no world, so the shape falls back to 16:9, about 1.78.
  float w = targetImage ? static_cast<float>(targetImage->width) : static_cast<float>(world_ ? world_->screenWidth() : 16);
  float h = targetImage ? static_cast<float>(targetImage->height) : static_cast<float>(world_ ? world_->screenHeight() : 9);
  return h > 0 ? w / h : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Built from position and rotation without scale, so scaling the object does not distort the
  // view.
  Matrix4 placed = glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(placed);
}

// The inverse turn is applied last, in camera space, so it turns the picture about the camera's
// own axes.
Matrix4 Camera::drawnViewMatrix() const { return glm::mat4_cast(glm::inverse(viewTurn)) * worldToCameraMatrix(); }

// Left-handed: the camera looks down its +Z and +X is to the right of the picture.
Matrix4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic)
    return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                           nearClipPlane, farClipPlane);
  return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, a, nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Matrix4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1;
  // Unprojects the same point at depths -1 and 1, the near and far planes of the NO projections.
  // This serves perspective and orthographic views alike; the ray starts on the near plane, not at
  // the camera.
  Vector4 n = inv * Vector4(x, y, -1, 1), f = inv * Vector4(x, y, 1, 1);
  Vector3 nearPoint = Vector3(n) / n.w, farPoint = Vector3(f) / f.w;
  return {nearPoint, Vec3::Normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay({screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), 0});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 clip = projectionMatrix() * worldToCameraMatrix() * Vector4(world, 1.0f);
  float depth = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f)).z;
  // Avoids dividing by zero in the camera's plane. Behind a perspective camera w is negative and x
  // and y come out mirrored, so callers must check that z is positive.
  float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  Ray ray = ViewportPointToRay(viewport);
  const Transform* t = transform();
  Vector3 forward = t->forward();
  float along = glm::dot(ray.direction, forward);
  float start = glm::dot(ray.origin - t->position(), forward);
  // Turns depth along forward into length along the slanted ray, which already starts at near
  // depth. With depth 10, start 0.3 and along 0.8 the distance is 9.7 / 0.8 = 12.125. A ray across
  // or against forward yields its origin.
  float distance = along > 1e-6f ? (viewport.z - start) / along : 0.0f;
  return ray.GetPoint(distance);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

}  // namespace wb
