/*
 * Runs the cannon as a cycle driven by `go`: while it is empty a zombie is loaded, while it is set
 * `reloadIndex` counts up to the shot and then `go` is let go. CannonZombie does the growing,
 * flying and bursting.
 */
#include "minigames/CannonLevel.h"

#include "common/ArcheryLinks.h"
#include "minigames/CannonZombie.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"

namespace wb {

Vector3 CannonLevel::LaunchVelocity() const {
  // With force 40 and a level barrel the shot gets 40 m/s forward and 10 m/s up.
  return -transform()->up() * cannonForce + Vector3(0, 1, 0) * (cannonForce / 4);
}

void CannonLevel::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  if (!game || game->win || game->lose || game->pause) return;
  if (!go) {
    if (!zombie || !zombieInit) {
      Log::Once("CannonLevel.template", "cannon without a zombie template or loading place; it stays empty");
      return;
    }
    GameObject* loaded = Instantiate(zombie, zombieInit->transform()->position(), zombieInit->transform()->rotation());
    go = loaded ? loaded->GetComponent<CannonZombie>() : nullptr;
    reloadIndex = 0;
    exploteOnce = true;
    return;
  }
  reloadIndex += Time::deltaTime();
  if (reloadIndex >= reloadTime && exploteOnce) {
    go->Shoot(LaunchVelocity());
    if (particleSys && particlePos) Destroy(Instantiate(particleSys, particlePos->transform()->position(), Quat::identity), 2);
    if (clip && ArcheryLinks::sound())
      if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
    exploteOnce = false;
  }
  // Drops just the reference; the zombie flies on. With a `reloadTime` of 3 s the next load
  // follows just after 3.5 s.
  if (reloadIndex > reloadTime + kNextLoad) go = nullptr;
}

}  // namespace wb
