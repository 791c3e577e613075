/*
 * Moves a zombie through walking, floating and dying, one of which Update runs each frame. Walking
 * asks ChooseTarget what to go for, adjusts `isHitting`, then either attacks in place or sends the
 * agent on. Blows land through animation events bound in Start, so Hit checks target and range
 * again by itself. Obstacles are shared through their slots: a zombie heads for a slot's point and
 * claims the slot on arrival. Dead only settles the gold and sets the flag; the next Update
 * carries out the death in Die.
 */
#include "characters/ZombieController.h"

#include <cmath>
#include <limits>
#include <string>

#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "platform/ComponentRoster.h"
#include "characters/Princes.h"
#include "characters/RagdollController.h"
#include "characters/ZombieObjective.h"
#include "common/GoldReward.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "common/ArrowFollow.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {

constexpr float kSwitchOffDelay = 0.6f;   // seconds the body lies limp before it goes
constexpr float kMinWalkSpeed = 0.36f;
constexpr float kBodyTurnRate = 5;
// Larger than kTakeSlotDistance on purpose: a zombie starts work within 0.8 of its slot and gives
// up only beyond 1.8, so small shoves do not make it flicker between the two.
constexpr float kLeaveSlotDistance = 1.8f;
constexpr float kTakeSlotDistance = 0.8f;
constexpr float kCeilingGap = 0.5f;
constexpr float kSpinRate = 20;
constexpr float kDropSpeed = 10;
constexpr float kLandWithin = 1;
constexpr float kChaseRange = 7;          // free villagers this near draw a zombie off
constexpr float kQuickLift = 2;           // units risen fast before the slow drift
constexpr int kGravityEntry = 3;          // the gravity power-up in the profile's table
constexpr int kSecondBalloonAbove = 89;   // of 0..100
constexpr float kWalkSoundRange = 40;
constexpr int kObjectiveTries = 64;       // a door zombie gives up looking for a door after these

// With no profile, sound counts as on.
bool SoundOn() {
  Game_Manager* profile = Game_Manager::instance;
  return !profile || profile->sound;
}

// The list must not be empty; the callers check before asking.
template <class T>
const T& Pick(const std::vector<T>& list) {
  return list[Random::Range(0, static_cast<int>(list.size()))];
}

}  // namespace

void ZombieController::Awake() {
  if (meshHolder && !aspects.empty()) {
    // Drawn once before the loop, so all parts of one body share a colour.
    const Color tint = Pick(aspects);
    for (MeshRenderer* r : meshHolder->GetComponentsInChildren<MeshRenderer>(true)) r->color = tint;
  }
}

void ZombieController::Start() {
  if (!source) source = GetComponent<AudioSource>();
  if (!agent) agent = GetComponent<NavMeshAgent>();
  if (!anim) anim = GetComponentInChildren<Animator>(true);
  // One draw per zombie sets its agent speed here and its animation speed in Walk, which keeps the
  // two in step.
  defVel = Random::Range(kMinWalkSpeed, vel);
  if (agent) {
    agent->updatePosition = agent->updateRotation = true;
    // The agent carries the walk; the animation only shows it.
    agent->speed = defVel * walkSpeed;
  }
  if (minimapMarker) {
    GameObject* marker = Instantiate(minimapMarker, Vec3::zero, Quat::identity);
    if (auto* follow = marker->GetComponent<ArrowFollow>()) follow->Init(gameObject(), &dead, ArrowFollow::kEnemy, false);
  }
  // The draw can be negative or 0, so some zombies spin the other way while floating, or not at
  // all.
  rotateVel = Random::Range(-5, rotateVel + 5);
  yforce = Random::Range(0.5f, 1.5f);
  // The 0.5 style is the one for which Walk turns the body along its real path.
  static constexpr float kStyles[] = {1, 0, 0.5f};
  walk = kStyles[Random::Range(0, 3)];
  if (anim) {
    anim->SetFloat("walk", walk);
    anim->SetFloat("pace", defVel);  // the quickest stagger at a run
    anim->Bind("Hit", this, &ZombieController::Hit);
    anim->Bind("HandHit", this, &ZombieController::HandHit);
    anim->Bind("HeadHit", this, &ZombieController::HeadHit);
    anim->Bind("FootHit", this, &ZombieController::FootHit);
  }
  if (GameObject* p = GameObject::FindWithTag("Princes")) princes = p;
  // Taken once: villagers inactive at this moment are not chased by this zombie.
  posiblesTargets.clear();
  for (PeasantController* p : ComponentRoster<PeasantController>::Get().all)
    if (!p->gameObject()->isDestroyed() && p->gameObject()->activeInHierarchy()) posiblesTargets.emplace_back(p);
  // Whole seconds from 4 to 14, used for both the first wait and the interval, so a crowd does not
  // groan in unison.
  float period = static_cast<float>(Random::Range(4, 15));
  InvokeRepeating(&ZombieController::WalkSound, period, period);
  LastPos = transform()->position();
  // Despite the name, the whole position is saved. Ten samples a second give Walk a steadier
  // direction than one frame's movement would.
  InvokeRepeating(&ZombieController::SaveYValue, 0.1f, 0.1f);
}

void ZombieController::WalkSound() {
  if (dead || !SoundOn() || !source || walking.empty()) return;
  // Fades with distance from the camera: 10 units away gives 0.75, and 40 gives 0.
  if (Camera* cam = Camera::main())
    source->volume = 1 - Vec3::Distance(transform()->position(), cam->transform()->position()) / kWalkSoundRange;
  source->PlayOneShot(Pick(walking));
}

void ZombieController::SaveYValue() { LastPos = transform()->position(); }

// Call once per zombie, as each call raises goldReward again. The flag is set last, so Die banks
// the finished sum.
void ZombieController::Dead(bool headshot) {
  Transform* t = transform();
  Camera* cam = Camera::main();
  GameObject* reward = nullptr;
  if (goldText) {
    // Pointing from the camera to the zombie turns the text to be read from the camera; without a
    // camera it faces forward.
    Vector3 look = cam ? t->position() - cam->transform()->position() : Vec3::forward;
    reward = Instantiate(goldText, t->position() + Vec3::up, Quat::LookRotation(look));
  }
  // The distance bonus goes in before the doubling: 5 gold at 32 units becomes 5 + 3 = 8, and a
  // headshot makes it 16.
  if (cam) goldReward += Mathf::RoundToInt(Vec3::Distance(cam->transform()->position(), t->position()) / 10);
  if (headshot) goldReward *= 2;
  if (GoldReward* shown = reward ? reward->GetComponent<GoldReward>() : nullptr)
    shown->Init(static_cast<float>(goldReward), headshot, false);
  dead = true;
}

// Starts a float: `savedOnces` makes Float note the current height on its first frame, as the
// level to come back down to.
void ZombieController::ResetGravity() {
  isFloating = true;
  savedOnces = true;
  timeIndex = 0;
}

void ZombieController::Update() {
  if (dead) {
    if (!deadOnce) Die();
    deadIndex += 1;
    // A backstop counted in frames; normally the delayed DeactivateRagdoll has switched the object
    // off.
    if (std::fmod(deadIndex, timeToDispawn) == 0) gameObject()->SetActive(false);
    return;
  }
  if (anim) anim->SetBool("isFloating", isFloating);
  if (isFloating)
    Float();
  else
    Walk();
}

void ZombieController::Die() {
  Transform* t = transform();
  if (SoundOn() && source && !OnHit.empty()) {
    source->Stop();
    // WalkSound leaves the volume lowered by distance, so it is restored for the death cry.
    source->volume = 1;
    source->PlayOneShot(Pick(OnHit));
  }
  if (balloon) {
    if (haveBallon) Instantiate(balloon, t->position() + Vector3(0, 0.5f, 0), Quat::identity);
    // A separate draw, so a zombie that carries a balloon can release two. Values 90 to 100 pass,
    // 11 of 101.
    if (Random::Range(0, 101) > kSecondBalloonAbove) Instantiate(balloon, t->position() + Vector3(0, 0.5f, 0), Quat::identity);
  }
  if (auto* ragdoll = GetComponentInChildren<RagdollController>(true)) ragdoll->ActiveRagdoll();
  LevelLink* level = ArcheryLinks::Level();
  if (level) {
    // The gold is in before ZombieDead is called, while the kill is counted only after it; inside
    // that call zombieDead does not yet include this one.
    level->goldAmount += goldReward;
    level->ZombieDead();
  }
  if (NavMeshAgent* a = agent; a && a->enabled()) a->isStopped = true;
  if (anim) anim->SetEnabled(false);
  deadOnce = true;
  if (agent) agent->SetEnabled(false);
  if (level) level->zombieDead += 1;
  if (puff) {
    Transform* bone = root ? root->transform() : t;
    GameObject* p = Instantiate(puff, bone->position() + Vector3(0, 0.5f, 0), bone->rotation());
    // Tied to the bone so the puff travels with a body thrown by the bull.
    if (bull) p->transform()->SetParent(bone);
  }
  Invoke(&ZombieController::DeactivateRagdoll, kSwitchOffDelay);
}

void ZombieController::DeactivateRagdoll() {
  if (auto* ragdoll = GetComponentInChildren<RagdollController>(true)) ragdoll->DeactivateRagdoll();
  gameObject()->SetActive(false);
}

// The profile's value needs at least four entries in the table; otherwise the zombie's own
// gravityTime applies.
float ZombieController::GravityDuration() const {
  Game_Manager* profile = Game_Manager::instance;
  if (profile && static_cast<int>(profile->powerUps.size()) > kGravityEntry) return profile->powerUps[kGravityEntry].timeLife;
  return gravityTime;
}

// Rises until the duration is up, then drops to about the height it left. The clock runs on even
// while it hangs under a ceiling.
void ZombieController::Float() {
  Transform* t = transform();
  const float dt = Time::deltaTime();
  if (savedOnces) {
    savedY = t->position().y;
    savedOnces = false;
  }
  // Happens on the first frame only, as the agent is then off. It has to let go, or it would hold
  // the body to the ground; its velocity is kept for the landing.
  if (NavMeshAgent* a = agent; a && a->enabled()) {
    savedVel = a->velocity();
    a->SetVelocity(Vec3::zero);
    a->SetEnabled(false);
  }
  t->Rotate({0, dt * static_cast<float>(rotateVel) * kSpinRate, 0});
  timeIndex += dt;
  if (timeIndex > GravityDuration()) {
    t->Translate({0, -kDropSpeed * dt, 0});
    // Landing counts anywhere within 1 unit of the old height. At 10 units a second a frame of
    // 1/60 s moves 0.17, well inside that band, so it is not jumped over.
    if (std::abs(t->position().y - savedY) > kLandWithin) return;
    LevelLink* level = ArcheryLinks::Level();
    // One shared source, used only when idle, so zombies landing together make one sound.
    if (level && !level->muteSound && level->source && !level->source->isPlaying() && fall) {
      level->source->clip = fall;
      level->source->Play();
    }
    if (landingEffect) Instantiate(landingEffect, t->position(), t->rotation());
    if (NavMeshAgent* a = agent) {
      a->SetEnabled(true);
      a->SetVelocity(savedVel);
    }
    isFloating = false;
    return;
  }
  RaycastHit hit;
  if (checker && Physics::Raycast(checker->transform()->position(), Vec3::up, kCeilingGap, hit, Layers::DefaultRaycast,
                                  QueryTriggers::Ignore))
    return;  // something just overhead: hang there
  float rise = dt * yforce * 0.5f;
  // With yforce 1 it climbs 3 units a second for the first 2 units, then 0.5.
  if (std::abs(t->position().y - savedY) <= kQuickLift) rise *= 6;
  t->Translate({0, rise, 0});
}

// Nothing to measure to gives infinity, so every `< range` test fails without its own null check.
float ZombieController::DistanceTo(const GameObject* other) const {
  return other ? Vec3::Distance(transform()->position(), other->transform()->position())
               : std::numeric_limits<float>::infinity();
}

bool ZombieController::TargetInObjective() const { return ObjectiveOfTarget() != nullptr; }

namespace {
// What `find` gave for `of` the last time, asked again only when `of` changed.
template <class T, class Find>
T* Remembered(GameObject* of, Ref<GameObject>& seenOf, Ref<T>& found, Find find) {
  if (!of) return nullptr;
  // A null result is remembered as well, so a failed search is not repeated each frame. A
  // component added later to the same object goes unnoticed until `of` changes.
  if (seenOf.get() != of) {
    seenOf = of;
    found = find(of);
  }
  return found.get();
}
}  // namespace

// A slot's point lies under its objective, so a result here means the zombie is after an obstacle
// and not a person.
ZombieObjective* ZombieController::ObjectiveOfTarget() const {
  return Remembered(target.get(), objectiveOf_, objective_,
                    [](GameObject* t) { return t->GetComponentInParent<ZombieObjective>(); });
}

PeasantController* ZombieController::Chased() {
  return Remembered(hTarget.get(), chasedOf_, chased_, [](GameObject* h) { return h->GetComponent<PeasantController>(); });
}

// Takes the turning away from the agent, which would otherwise steer it back; Walk returns it when
// the zombie moves on.
void ZombieController::Face(const Vector3& point) {
  if (agent) agent->updateRotation = false;
  Vector3 d = point - transform()->position();
  d.y = 0;
  if (glm::dot(d, d) > 1e-8f) transform()->SetRotation(Quat::LookRotation(d));
}

void ZombieController::Walk() {
  Transform* t = transform();
  // The exact comparison holds because `walk` is copied from a table and 0.5 has an exact float
  // value.
  if (walk == 0.5f && bodyHolder && agent && glm::dot(agent->velocity(), agent->velocity()) > 0) {
    Vector3 d = t->position() - LastPos;
    d.y = 0;
    if (glm::dot(d, d) > 1e-8f)
      bodyHolder->transform()->SetRotation(Quat::Slerp(bodyHolder->transform()->rotation(), Quat::LookRotation(d), Time::deltaTime() * kBodyTurnRate));
  }
  // False means a new target has just been sought; the zombie acts on it from the next frame.
  if (!ChooseTarget()) return;
  // Runs after ChooseTarget and so has the last word: beyond this distance the attack is called
  // off for whatever target was chosen.
  if (DistanceTo(target) > kLeaveSlotDistance) {
    if (agent) agent->updateRotation = true;
    isHitting = false;
  }
  // A villager found here sets only hTarget and humanTarget; ChooseTarget makes it the target on
  // the next frame.
  if (!isADoorZombie) ScanPeasants();
  if (anim) anim->SetBool("isHitting", isHitting);
  if (isHitting) {
    if (anim) {
      anim->applyRootMotion = false;
      anim->speed = 1;
    }
    // Undoes the turn given to the body while walking, so it faces the same way as the object.
    if (bodyHolder) bodyHolder->transform()->SetLocalRotation(Quat::identity);
  } else if (NavMeshAgent* a = agent; a && a->enabled() && target) {
    a->SetDestination(target->transform()->position());
    if (anim) anim->speed = defVel;
    a->updateRotation = true;
  }
}

// Fixed order of claims: the Beauty, the princess once the door is down, a chased villager, then
// an obstacle. The first that applies settles it and the rest are not looked at.
bool ZombieController::ChooseTarget() {
  if (theBeauty) {
    if (!beauty_)
      if (GameObject* b = GameObject::FindWithTag("TheBeauty")) beauty_ = b;
    target = beauty_;
    if (NavMeshAgent* a = agent; a && a->enabled() && target) a->SetDestination(target->transform()->position());
    doorJustBroken = false;
    return true;
  }
  if (doorIsBroken) {
    // The switch to the princess is made once; after that only the range decides whether to
    // strike.
    if (!doorJustBroken) {
      isHitting = false;
      doorJustBroken = true;
      target = princes;
    }
    isHitting = DistanceTo(target) < attackRange;
    return true;
  }
  if (humanTarget) {
    target = hTarget;
    float d = DistanceTo(target);
    // Two limits with a gap between: at attackRange 1 it starts below 4, stops above 6 and keeps
    // its state in between. Walk still clears it beyond kLeaveSlotDistance.
    if (d < attackRange + 3) {
      isHitting = true;
      if (target) Face(target->transform()->position());
    } else if (d > attackRange + 5) {
      isHitting = false;
    } else if (isHitting && target) {
      Face(target->transform()->position());
    }
    return true;
  }
  if (!target) {
    ObstacleBroken();
    return false;
  }
  if (ZombieObjective* group = ObjectiveOfTarget()) {
    Obstacle* o = obstacle;
    bool listed = false;
    for (const Ref<Obstacle>& g : group->obstacles) listed = listed || g.get() == o;
    // The obstacle must exist, have room and belong to the group its target lies in; failing one,
    // another is drawn and this frame ends.
    if (!o || o->isFull || !listed) {
      ObstacleBroken();
      return false;
    }
    TargetIsAPoint();
    return true;
  }
  // The target is no obstacle point, for example a villager no longer chased, so the zombie
  // returns to the obstacles.
  ObstacleBroken();
  return true;
}

void ZombieController::TargetIsAPoint() {
  Obstacle* o = obstacle;
  if (!o || destinationIndex >= static_cast<int>(o->slots.size())) return;
  if (ZombieController* holder = o->slots[destinationIndex].zombie; holder && holder != this) {
    NextObjective(o);
    // NextObjective may have moved on to another obstacle with fewer slots, so the pointer and the
    // index are checked afresh.
    o = obstacle;
    if (!o || destinationIndex >= static_cast<int>(o->slots.size())) return;
  }
  ObstacleSlot& slot = o->slots[destinationIndex];
  // A slot held by another stays theirs, even when a new draw lands on it again.
  const bool mine = !slot.zombie || slot.zombie.get() == this;
  if (mine && DistanceTo(slot.point) < kTakeSlotDistance) {
    // Its own slot again after being pushed off it: back to work.
    if (slot.zombie.get() != this || !isHitting) {
      slot.zombie = this;
      if (agent) agent->updateRotation = false;
      isHitting = true;
    }
  }
  // Repeated each frame, as Walk hands the turning back to the agent when the zombie strays.
  if (isHitting) Face(o->transform()->position());
}

// Takes the first free slot but does not claim it, so two zombies may head for the same one and
// the first to arrive keeps it. `obstacle` is left as it is, so `next` should be the current one.
void ZombieController::NextObjective(Obstacle* next) {
  if (!next) return;
  for (std::size_t i = 0; i < next->slots.size(); ++i) {
    if (next->slots[i].zombie) continue;
    destinationIndex = static_cast<int>(i);
    target = next->slots[i].point;
    return;
  }
  ObstacleBroken();
}

// Also serves as the first choice of a target. The draw is random and may hit an occupied slot,
// which TargetIsAPoint sorts out later.
void ZombieController::ObstacleBroken() {
  LevelLink* level = ArcheryLinks::Level();
  if (!level) return;
  const auto& list = level->objective;
  if (list.empty()) return;
  // Bounded because unsuitable groups are drawn again; with none suitable an open loop would never
  // end.
  for (int tries = 0; tries < kObjectiveTries; ++tries) {
    ZombieObjective* group = Pick(list);
    if (!group || group->obstacles.empty()) continue;
    Obstacle* o = group->obstacles.front();
    if (!o || (isADoorZombie && !o->isDoor) || o->slots.empty()) continue;
    obstacle = o;
    destinationIndex = Random::Range(0, static_cast<int>(o->slots.size()));
    target = o->slots[destinationIndex].point;
    return;
  }
  // No acceptable objective left: it keeps its current target.
}

void ZombieController::ScanPeasants() {
  PeasantController* chased = Chased();
  // A chase goes on while the villager lives, is active and is within 7 units, even if another
  // comes nearer.
  if (humanTarget && chased && !chased->dead && hTarget->activeInHierarchy() && DistanceTo(hTarget) <= kChaseRange)
    return;
  humanTarget = false;
  const Vector3 here = transform()->position();
  for (const Ref<PeasantController>& ref : posiblesTargets) {
    const PeasantController* p = ref.get();  // one liveness check, not one a field
    if (!p || p->dead || !p->isFree || !p->gameObject()->activeInHierarchy()) continue;
    if (Vec3::Distance(here, p->transform()->position()) >= kChaseRange) continue;
    hTarget = p->gameObject();
    humanTarget = true;
    // The first in the list within range is taken, not the nearest.
    return;
  }
}

// Range is tested at the moment of the blow, since the target may have moved during the swing. A
// hit on the princess sets `dead` outright, whatever her health; villagers can be struck from 4
// units further than the others.
void ZombieController::Hit() {
  if (target && target == princes && DistanceTo(target) < attackRange) {
    if (auto* p = target->GetComponent<Princes>()) p->dead = true;
  } else if (TargetInObjective() && DistanceTo(target) < attackRange) {
    if (Obstacle* o = obstacle) o->GetDamage(damage);
  } else if (humanTarget && target && target == hTarget && DistanceTo(target) < attackRange + 4) {
    if (auto* peasant = target->GetComponent<PeasantController>()) peasant->GetDamage();
  }
}

// Shows the effect only for blows on an obstacle in reach. The damage itself comes from Hit, so
// these events change no health.
void ZombieController::HitEffectAt(GameObject* bone) {
  if (!hitEffect || !bone || !TargetInObjective() || DistanceTo(target) >= attackRange) return;
  Instantiate(hitEffect, bone->transform()->position(), Quat::identity);
}

void ZombieController::HandHit() { HitEffectAt(hand); }
void ZombieController::HeadHit() { HitEffectAt(head); }
void ZombieController::FootHit() { HitEffectAt(foot); }

}  // namespace wb
