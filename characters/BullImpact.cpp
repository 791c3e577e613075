#include "characters/BullImpact.h"

#include "characters/PeasantController.h"
#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "platform/GameObject.h"

namespace wb {

bool BullImpact::Strike(GameObject& victim, const Vector3& impulse) {
  auto* zombie = victim.GetComponent<ZombieController>();
  auto* villager = victim.GetComponent<PeasantController>();
  if (!zombie && !villager) return false;
  if (zombie) zombie->bull = true;
  if (villager) villager->bull = true;
  if (auto* ragdoll = victim.GetComponentInChildren<RagdollController>(true)) {
    ragdoll->BullImpact(impulse);  // limp, pushed, and its owner dead
    return true;
  }
  // Without a body to fall, the flag alone kills.
  if (zombie) zombie->dead = true;
  if (villager) villager->dead = true;
  return true;
}

}  // namespace wb
