/*
 * Drives the bull through three states: grazing, charging victims, and running home. ArrowHit
 * starts a charge from either calm state, and Agresive then repeats a cycle of search, chase and
 * strike until timeIndex reaches its limit. After that Update steers the bull back to the position
 * stored in Start and lets it graze again. The target is chosen by Search and checked again with
 * IsVictim on each step of the chase.
 */
#include "characters/BullController.h"

#include <algorithm>

#include "characters/BullImpact.h"
#include "characters/PeasantController.h"
#include "characters/ZombieController.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"

namespace wb {

void BullController::Start() {
  if (!agent) agent = GetComponent<NavMeshAgent>();
  if (!anim) anim = GetComponent<Animator>();
  if (!source) source = GetComponent<AudioSource>();
  if (anim) {
    anim->Bind("WalkSound1", this, &BullController::WalkSound1);
    anim->Bind("WalkSound2", this, &BullController::WalkSound2);
    anim->Bind("WalkSound3", this, &BullController::WalkSound3);
    anim->Bind("WalkSound4", this, &BullController::WalkSound4);
  }
  state = States::pasive;
  people.clear();
  // Called to fill people; the target it picks is dropped on the next line because the bull starts
  // out calm.
  Search();
  target = nullptr;
  startPos = transform()->position();
}

void BullController::ArrowHit() {
  if (state == States::agresive) return;  // no longer anger for a second arrow
  state = States::agresive;
  timeIndex = 0;
  if (ArcheryLinks::sound() && source && moowling) source->PlayOneShot(moowling);
}

void BullController::PlayState(const char* name) {
  // Compares addresses, not text: an equal name at another address would merely start the state
  // again. Only the pointer is kept, so names must outlive the bull, as literals do.
  if (playing_ == name || !anim) return;  // the same literal: no string compare per frame
  anim->Play(name);
  playing_ = name;
}

void BullController::Update() {
  switch (state) {
    case States::pasive:
      PlayState("Bull_EatLoop");
      target = nullptr;
      timeIndex = 0;
      if (agent && agent->enabled()) agent->isStopped = true;
      break;
    case States::backToPos:
      PlayState("Bull_Run");
      target = nullptr;
      timeIndex = 0;
      if (agent && agent->enabled()) {
        agent->isStopped = false;
        agent->speed = speed;
        agent->SetDestination(startPos);
      }
      if (Vec3::Distance(transform()->position(), startPos) <= config.homeWithin) state = States::pasive;
      break;
    case States::agresive:
      Agresive();
      break;
  }
}

bool BullController::IsVictim(GameObject& p) const {
  if (!p.activeInHierarchy()) return false;
  // The zombie check decides alone when that controller is present; the villager rules apply only
  // without one.
  if (auto* z = p.GetComponent<ZombieController>()) return !z->dead;
  if (auto* v = p.GetComponent<PeasantController>()) return v->isFree && !v->dead;
  return false;
}

void BullController::Agresive() {
  timeIndex += Time::deltaTime();
  // The step goes on after the switch, so a victim already within reach can still be struck on the
  // last one.
  if (timeIndex >= timeBeingAgressive) state = States::backToPos;  // this step still runs
  if (!target) {
    Search();
    return;
  }
  Transform* t = transform();
  const Vector3 here = t->position();
  const Vector3 at = target->transform()->position();
  Vector3 line = at - here;
  line.y = 0;
  // Aims a little past the victim along the flat line to it. When the two stand almost on one spot
  // that line has no usable direction, so the bull's own forward replaces it.
  const Vector3 dest = at + (Vec3::SqrMagnitude(line) > 1e-8f ? Vec3::Normalize(line) : t->forward()) * config.beyond;
  // The victim may have died or been deactivated since it was chosen; dropping it makes the next
  // step search again.
  if (!IsVictim(*target)) {
    target = nullptr;
    return;
  }
  // Measured to the point beyond the victim. On level ground a victim 4 m away gives 4.25, a
  // charge at the raised speed, and one 1.9 m away gives 2.15, a strike.
  const float d = Vec3::Distance(here, dest);
  if (d > config.strikeWithin) {
    PlayState(d > config.runAbove ? "Bull_Run" : "Bull_AngryRun");
    if (agent && agent->enabled()) {
      agent->isStopped = false;
      agent->speed = d > config.runAbove ? speed : speed + config.chargeBonus;
      agent->SetDestination(dest);
    }
    return;
  }
  Strike(*target);
  target = nullptr;
}

void BullController::Strike(GameObject& victim) {
  Transform* t = transform();
  BullImpact::Strike(victim, config.lift * t->up() - config.push * t->forward());
}

// Everyone of the level and the village it does not know yet, then the
// nearest one that can be struck; villagers still in a house never are.
void BullController::Search() {
  auto add = [this](GameObject* go) {
    // The list only grows between calls, and the check for duplicates lets each search offer
    // everyone again.
    if (go && std::find(people.begin(), people.end(), go) == people.end()) people.emplace_back(go);
  };
  if (LevelLink* level = ArcheryLinks::Level())
    for (const Ref<GameObject>& z : level->totalZombies) add(z.get());
  for (PeasantController* p : FindObjectsOfType<PeasantController>(true)) add(p->gameObject());
  const Vector3 here = transform()->position();
  float best = 0;
  target = nullptr;
  for (const Ref<GameObject>& p : people) {
    if (!p || !IsVictim(*p)) continue;
    const float d = Vec3::Distance(p->transform()->position(), here);
    // An empty target marks the first candidate, so best needs no large starting value; on a tie
    // the earlier one stays.
    if (!target || d < best) {
      target = p;
      best = d;
    }
  }
}

void BullController::WalkSound() {
  if (!ArcheryLinks::sound() || !source || walk.empty()) return;
  source->PlayOneShot(walk[static_cast<std::size_t>(Random::Range(0, static_cast<int>(walk.size())))]);
}

}  // namespace wb
