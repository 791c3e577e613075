/*
 * Wanders between the objects tagged PigTargets, swerves while a zombie or villager is close, and
 * laughs at random intervals. Start gathers both kinds of people into one list and takes the first
 * target. Each Update refreshes the flight point before choosing where the agent goes. KillPiggy
 * pays out, shows the effects and destroys the object, and killed_ stops further updates and
 * payments.
 */
#include "characters/Piggy.h"

#include "characters/PeasantController.h"
#include "common/ArcheryLinks.h"
#include "common/GoldReward.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"

namespace wb {

void Piggy::Start() {
  if (!agent) agent = GetComponent<NavMeshAgent>();
  if (!source) source = GetComponent<AudioSource>();
  people.clear();
  LevelLink* level = ArcheryLinks::Level();
  if (level) people = level->totalZombies;
  for (PeasantController* p : FindObjectsOfType<PeasantController>(true)) people.emplace_back(p->gameObject());
  targets.clear();
  for (GameObject* t : GameObject::FindGameObjectsWithTag("PigTargets")) targets.emplace_back(t);
  PickTarget();
  dirVector = target ? target->transform()->position() : transform()->position();
  repeatRatio = Random::Range(laughtMin, laughtMax);
  // A remote reward of 0 means "not set": the configured one stays.
  if (level && level->pigReward != 0) arrowAmount = level->pigReward;
}

// The same target may come up again; the pig is then still within reach of it, and the next frame
// draws anew.
void Piggy::PickTarget() {
  if (targets.empty()) return;
  target = targets[static_cast<std::size_t>(Random::Range(0, static_cast<int>(targets.size())))];
}

void Piggy::Update() {
  if (killed_) return;
  CheckPeople();
  Laugh();
  Transform* t = transform();
  if (target && Vec3::Distance(t->position(), target->transform()->position()) < config.arriveWithin) PickTarget();
  // Flight goes before the target; with neither, the pig is sent to where it already stands.
  const Vector3 go = peopleNear ? dirVector : (target ? target->transform()->position() : t->position());
  if (agent && agent->enabled()) agent->SetDestination(go);
}

// One step ahead and one step away from the nearest person within reach.
void Piggy::CheckPeople() {
  const Vector3 here = transform()->position();
  peopleNear = false;
  // The search starts from the person remembered from earlier frames, capped at nearRange. If that
  // one is gone or too far, anyone in range can replace them.
  float best = nearestPeople && nearestPeople->activeInHierarchy()
                   ? Vec3::Distance(nearestPeople->transform()->position(), here)
                   : config.nearRange;
  if (best > config.nearRange) best = config.nearRange;
  for (const Ref<GameObject>& p : people) {
    if (!p || !p->activeInHierarchy()) continue;
    const float d = Vec3::Distance(p->transform()->position(), here);
    if (d > config.nearRange) continue;
    peopleNear = true;
    // With the remembered person at 2 units, someone at 1.5 takes over and someone at 2.5 does
    // not.
    if (d <= best || !nearestPeople) {
      best = d;
      nearestPeople = p;
    }
  }
  if (!peopleNear || !nearestPeople) return;
  Vector3 away = here - nearestPeople->transform()->position();
  away.y = 0;
  // A person on the same spot gives no direction to normalize, which leaves the step ahead to
  // decide.
  if (Vec3::SqrMagnitude(away) > 1e-8f) away = Vec3::Normalize(away);
  // At the origin with forward (0, 0, 1) and a person at (2, 0, 0), `away` is (-1, 0, 0) and the
  // flight point (-1, 0, 1).
  dirVector = here + transform()->forward() + away;
}

void Piggy::Laugh() {
  laughtIndex += Time::deltaTime();
  if (laughtIndex <= static_cast<float>(repeatRatio)) return;
  repeatRatio = Random::Range(laughtMin, laughtMax + 1);
  // The timer restarts even when no laugh can be played, so a muted pig keeps its rhythm.
  laughtIndex = 0;
  if (laught.empty() || !source) return;
  source->clip = laught[static_cast<std::size_t>(Random::Range(0, static_cast<int>(laught.size())))];
  LevelLink* level = ArcheryLinks::Level();
  if (!level || !level->muteSound) source->Play();
}

void Piggy::KillPiggy() {
  if (killed_) return;  // two arrows in one frame pay once
  killed_ = true;
  LevelLink* level = ArcheryLinks::Level();
  if (!level) Log::Once("Piggy.level", "pig outside a level; its reward goes nowhere");
  if (level) level->BallonBroken(arrowAmount);
  Transform* t = transform();
  const Vector3 above = t->position() + Vector3(0, config.effectHeight, 0);
  if (deathEffect) Instantiate(deathEffect, above, t->rotation());
  if (level && level->source && dieClip) level->source->PlayOneShot(dieClip);
  if (floatingText) {
    Camera* cam = Camera::main();
    // Pointing the text along the line from the camera turns its readable side to the player.
    const Vector3 away = cam ? above - cam->transform()->position() : Vec3::forward;
    GameObject* text = Instantiate(floatingText, above, Quat::LookRotation(away));
    if (auto* reward = text->GetComponent<GoldReward>()) reward->Init(static_cast<float>(arrowAmount), false, true);
  }
  if (level) level->PigKilled();
  Destroy(gameObject());
}

}  // namespace wb
