/*
 * Keeps a minimap marker on its character. Init chooses the colour and shape by kind, then Update
 * copies position and yaw each frame and destroys the marker once the character is gone, inactive
 * or dead. Unless target is already set, Init must run before the first Update, or the marker
 * destroys itself.
 */
#include "common/ArrowFollow.h"

#include "platform/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace wb {

namespace {
constexpr float kMarkerScale = 0.25f;
constexpr float kMaidScale = 3;
}  // namespace

void ArrowFollow::Start() { minimap = GameObject::FindWithTag("Minimap"); }

void ArrowFollow::Init(GameObject* followed, const bool* followedDead, int enemie, bool maid) {
  target = followed;
  followedDead_ = followedDead;
  if (!sprite) sprite = GetComponentInChildren<MeshRenderer>(true);
  if (!sprite) return;
  switch (enemie) {
    case kEnemy: sprite->color = colorEnemie; break;
    case kPlayer: sprite->color = colorPlayer; break;
    case kPeasant:
      if (maid) {
        sprite->color = Color{1, 1, 1, 1};
        if (star) sprite->mesh = star;
        Transform* t = sprite->transform();
        // Multiplies the current scale, so Init should run once per maid marker: 1 becomes 3, and
        // a second call would make it 9.
        t->SetLocalScale(t->localScale() * kMaidScale);
      } else {
        sprite->color = colorPeasant;
      }
      break;
    default: break;
  }
}

void ArrowFollow::Update() {
  // The target is tested before the flag is read, because the flag belongs to the character and
  // its pointer is of no use after it.
  if (!target || !target->activeInHierarchy() || (followedDead_ && *followedDead_)) {
    Destroy(gameObject());
    return;
  }
  Transform* followed = target->transform();
  Vector3 p = followed->position();
  transform()->SetPosition({p.x, y, p.z});
  transform()->SetLocalScale(Vector3(kMarkerScale));
  transform()->SetRotation(Quat::Euler(0, followed->eulerAngles().y, 0));
}

}  // namespace wb
