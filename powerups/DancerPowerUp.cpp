/*
 * Plays out one visit of the dancer: enabling her starts the staged entrance, lures the zombies
 * and loads the countdown, and when Update has run that down, End drops the lure and switches the
 * object off.
 */
#include "powerups/DancerPowerUp.h"

#include "characters/ZombieController.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "powerups/PowerUps.h"
#include "profile/ProfileRecords.h"

namespace wb {

void DancerPowerUp::OnEnable() {
  if (!ArcheryLinks::Level()) return;  // the scene's own set-up, before the level runs
  if (body) body->SetActive(false);
  entry_ = StartCoroutine(BasicCourutine());
  Lure(true);
  const PowerUps_Manager* entry = PowerUps::Entry(PowerUps::kTheBeauty);
  // Without a profile entry the time is 0, so the first Update ends the visit.
  timeIndex = entry ? entry->timeLife : 0;
}

void DancerPowerUp::OnDisable() {
  // BasicCourutine zeroes entry_ when it finishes, so only an entrance still under way is stopped.
  if (entry_) StopCoroutine(entry_);
  entry_ = 0;
}

Routine DancerPowerUp::BasicCourutine() {
  co_await WaitForSeconds(entryStep);
  Make(light, columnPos);
  co_await WaitForSeconds(entryStep);
  Make(explosion, explosionPos);
  co_await WaitForSeconds(entryStep);
  if (body) body->SetActive(true);
  entry_ = 0;
}

void DancerPowerUp::Update() {
  timeIndex -= Time::deltaTime();
  if (timeIndex <= 0) End();
}

void DancerPowerUp::OnTriggerEnter(Collider* other) {
  if (!other) return;
  // Searches upward from the collider, so a hit on a child object still finds the zombie it
  // belongs to.
  if (auto* zombie = other->GetComponentInParent<ZombieController>()) zombie->dead = true;
}

void DancerPowerUp::End() {
  Lure(false);
  Make(explosion, explosionPos);
  gameObject()->SetActive(false);
}

// The whole list, released or not: a zombie let out later walks to her too.
void DancerPowerUp::Lure(bool on) {
  LevelLink* level = ArcheryLinks::Level();
  if (!level) return;
  for (const Ref<GameObject>& z : level->totalZombies)
    if (z)
      if (auto* zombie = z->GetComponent<ZombieController>()) zombie->theBeauty = on;
}

void DancerPowerUp::Make(const Template& t, GameObject* at) {
  if (t && at) Instantiate(t, at->transform()->position(), at->transform()->rotation());
}

}  // namespace wb
