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
  Vector3 p = followed->position();
  transform()->SetPosition({p.x, y, p.z});
  transform()->SetLocalScale(Vector3(kMarkerScale));
  transform()->SetRotation(Quat::Euler(0, followed->eulerAngles().y, 0));
}

}  // namespace wb
