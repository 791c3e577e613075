/*
 * Makes the court's zombies from one template, at once or after a wait. Spawn returns null without
 * a template, so its callers must check.
 */
#include "minigames/MiniGameBasket.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace wb {

// Each call starts its own wait, so two calls bring two zombies.
void MiniGameBasket::InitZombie() { StartCoroutine(instantiateRoutine()); }

Routine MiniGameBasket::instantiateRoutine() {
  co_await WaitForSeconds(kRespawnDelay);
  Spawn();
}

GameObject* MiniGameBasket::Spawn() {
  if (!zombie) {
    Log::Once("MiniGameBasket.zombie", "basket court without a zombie template; no zombie is made");
    return nullptr;
  }
  GameObject* go = Instantiate(zombie, position, rotation);
  go->transform()->SetLocalScale(Vector3(0.0f));  // it grows in
  return go;
}

}  // namespace wb
