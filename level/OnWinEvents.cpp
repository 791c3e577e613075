/*
 * Start turns each of the two points into a list of objects, and Update walks those lists once the
 * level is won. Update counts its own calls and, on every `every`-th one, has Send spawn a
 * villager at each door that still has a destination.
 */
#include "level/OnWinEvents.h"

#include "characters/PeasantController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace wb {

namespace {
void Gather(const Ref<GameObject>& parent, std::vector<Ref<GameObject>>& out) {
  out.clear();
  if (!parent) return;
  // The parent takes slot 0, so its children begin at slot 1, where `l` and `r` start.
  out.emplace_back(parent.get());
  for (Transform* c : parent->transform()->children()) out.emplace_back(c->gameObject());
}
}  // namespace

void OnWinEvents::Start() {
  Gather(rightPoint, right);
  Gather(leftPoint, left);
}

void OnWinEvents::Send(const Ref<GameObject>& door, const Ref<GameObject>& facing, const Ref<GameObject>& to) {
  if (!door || !to) return;
  Quaternion rot = facing ? facing->transform()->rotation() : Quat::identity;
  GameObject* v = Instantiate(villager, door->transform()->position(), rot);
  if (auto* p = v->GetComponent<PeasantController>()) {
    p->celebration = true;
    p->SetDestination(to->transform()->position());
    p->ChangeMesh();
  }
}

void OnWinEvents::Update() {
  LevelManager* level = LevelManager::instance;
  win = level && level->win;
  if (!win) return;
  if (!villager) {
    Log::Once("OnWinEvents.villager", "win parade has no villager template");
    return;
  }
  index += 1;
  // With `every` at 60, pairs leave at index 60, 120 and so on; testing for zero first keeps the
  // modulo from dividing by it.
  if (every <= 0 || index % every != 0) return;
  if (l < static_cast<int>(left.size()) && l < static_cast<int>(right.size())) {
    Send(leftDoor, leftPoint, right[l]);
    l += 1;
  }
  if (r < static_cast<int>(right.size()) && r < static_cast<int>(left.size())) {
    Send(rightDoor, rightPoint, left[r]);
    r += 1;
  }
}

}  // namespace wb
