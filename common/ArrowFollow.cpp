#include "common/ArrowFollow.h"

#include <cmath>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace wb {

namespace {
constexpr float kMarkerScale = 0.25f;
constexpr float kMaidScale = 3;

// The turn about the vertical by the yaw whose sine and cosine are s and c
// (times any length), with no trigonometry: (1 + cos, sin) and (sin, 1 - cos)
// both point along the half angle; each is taken where it does not cancel.
Quaternion YawTurn(float s, float c) {
  const float length = std::sqrt(s * s + c * c);
  const float w = c >= 0 ? length + c : s, y = c >= 0 ? s : length - c;
  const float inv = 1 / std::sqrt(w * w + y * y);
  return Quaternion(w * inv, 0, y * inv, 0);
}

// The heading of a rotation, as the yaw of its Euler angles, without the full
// decomposition: a marker per character turns every frame.
Quaternion HeadingOf(const Quaternion& q) {
  const Vector3 f = q * Vec3::forward;
  if (f.x * f.x + f.z * f.z > 1e-10f) return YawTurn(f.x, f.z);
  const Vector3 r = q * Vec3::right;  // facing straight up or down: the yaw lies in the right axis
  return YawTurn(-r.z, r.x);
}
}  // namespace

void ArrowFollow::Start() {
  minimap = GameObject::FindWithTag("Minimap");
  transform()->SetLocalScale(Vector3(kMarkerScale));
}

void ArrowFollow::Init(GameObject* followed, const bool* followedDead, int enemie, bool maid) {
  target = followed;
  followedDead_ = followedDead;
  followedVersion_ = 0;
  if (!sprite) sprite = GetComponentInChildren<MeshRenderer>(true);
  if (!sprite) return;
  auto look = [this](const Color& c, const MeshPtr& shape) {
    sprite->color = c;
    if (shape) sprite->mesh = shape;
  };
  switch (enemie) {
    case kEnemy: look(colorEnemie, enemyShape); break;
    case kPlayer: look(colorPlayer, nullptr); break;
    case kPeasant:
      if (maid) {
        look(colorMaid, star);
        Transform* t = sprite->transform();
        t->SetLocalScale(t->localScale() * kMaidScale);
      } else {
        look(colorPeasant, peasantShape);
      }
      break;
    case kPrincess: {
      look(colorPrincess, princessShape);
      Transform* t = sprite->transform();
      t->SetLocalScale(t->localScale() * kMaidScale);
      break;
    }
    default: break;
  }
}

void ArrowFollow::Update() {
  if (!target || !target->activeInHierarchy() || (followedDead_ && *followedDead_)) {
    Destroy(gameObject());
    return;
  }
  Transform* followed = target->transform();
  // Standing characters (a zombie at work on a barricade) leave their marker be.
  const std::uint32_t version = followed->worldVersion();
  if (version == followedVersion_ && y == placedAtY_) return;
  followedVersion_ = version;
  placedAtY_ = y;
  const Vector3 p = followed->position();
  transform()->SetPositionAndRotation({p.x, y, p.z}, HeadingOf(followed->rotation()));
}

}  // namespace wb
