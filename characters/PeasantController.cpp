/*
 * Runs a villager as a chain of early returns in Update: parade walker first, then won level, then
 * living, then dead. A living, free one goes through Run, which looks for a close zombie, sends
 * the agent either away from it or to the house picked in Start, and ends in Rescue at the door.
 * Damage only lowers `health`, and other code may set `dead` directly; Update notices either and
 * hands over to DeathSteps. Rescue and FinishDeath both end by switching the object off.
 */
#include "characters/PeasantController.h"

#include <cmath>

#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/ComponentRoster.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "common/ArrowFollow.h"

namespace wb {

namespace {

// The list must not be empty, as there would be no element to refer to; the callers test that
// first.
template <class T>
const T& PickFrom(const std::vector<T>& list) {
  return list[Random::Range(0, static_cast<int>(list.size()))];
}

// No level counts as not muted, so sounds still play without one.
bool SoundMuted(const LevelLink* level) { return level && level->muteSound; }

}  // namespace

void PeasantController::Awake() {
  ComponentRoster<PeasantController>::Join(this);  // a zombie's targets, without a scene search
  if (isFree) {
    ChangeMesh();
  } else {
    if (meshHolder) meshHolder->color = maid;
    isMaid = true;
  }
}

void PeasantController::OnDestroy() { ComponentRoster<PeasantController>::Leave(this); }

void PeasantController::ChangeMesh() {
  if (meshHolder && !aspects.empty()) meshHolder->color = PickFrom(aspects);
  if (maidStar) maidStar->SetActive(false);
}

void PeasantController::Start() {
  if (!agent) agent = GetComponent<NavMeshAgent>();
  if (!anim) anim = GetComponentInChildren<Animator>(true);
  if (!source) source = GetComponent<AudioSource>();
  homes.clear();
  for (GameObject* h : GameObject::FindGameObjectsWithTag("NPCHome")) homes.emplace_back(h);
  player = GameObject::FindWithTag("Player");

  if (showHalo && halo && haloPos)
    Instantiate(halo, haloPos->transform()->position(), haloPos->transform()->rotation());
  if (minimapMarker) {
    GameObject* marker = Instantiate(minimapMarker, Vec3::zero, Quat::identity);
    if (auto* follow = marker->GetComponent<ArrowFollow>()) follow->Init(gameObject(), &dead, ArrowFollow::kPeasant, isMaid);
  }
  if (!dance.empty()) danceindex = Random::Range(0, static_cast<int>(dance.size()));
  float pitch = Random::Range(0.8f, 1.2f);
  if (source) source->pitch = pitch;

  // A later house replaces the choice only when strictly nearer.
  const Vector3 here = transform()->position();
  // The first house is taken because `target` is still null, whatever `best` holds. A target set
  // beforehand stays, since no distance is below 0.
  float best = 0;
  for (const Ref<GameObject>& h : homes) {
    float d = Vec3::Distance(here, h->transform()->position());
    if (!target || d < best) {
      target = h;
      best = d;
    }
  }
  // The parent decides who is held: a villager without one is free from the start, one placed
  // under a house waits until `isFree` is set.
  if (!transform()->parent())
    isFree = true;
  else
    isAstarPeasant = true;
  // Gives waiting villagers different paces; Update sets the speed back to 1 once one is free to
  // run.
  float animSpeed = Random::Range(0.8f, 1.4f);
  if (anim) anim->speed = animSpeed;
  if (!celebAnim.empty()) celebString = PickFrom(celebAnim);
}

// Copies the level's list once, retrying each frame while it is empty. Zombies that join the level
// after that are not seen here.
void PeasantController::TakeZombies(LevelLink* level) {
  if (!zombies.empty() || !level) return;
  zombies = level->totalZombies;
  zombieControllers_.clear();
  zombieControllers_.reserve(zombies.size());
  // Kept parallel to `zombies`: a missing object still adds a null entry, so one index fits both
  // lists in FindNearZombie.
  for (const Ref<GameObject>& z : zombies) zombieControllers_.emplace_back(z ? z->GetComponent<ZombieController>() : nullptr);
}

void PeasantController::ShowHearts() {
  // Heart i shows only while i is below health: at health 2, hearts 0 and 1 stay and heart 2 goes.
  // Nothing here turns a heart back on.
  for (int i = 0; i < static_cast<int>(hearts.size()); ++i)
    if (hearts[i] && i >= health && hearts[i]->activeSelf()) hearts[i]->SetActive(false);
}

void PeasantController::Update() {
  LevelLink* level = ArcheryLinks::Level();
  if (celebration) {
    if (agent && agent->enabled()) agent->SetDestination(celebTarget);
    if (canvas && canvas->activeSelf()) canvas->SetActive(false);
    // Started once only; asking for it every frame could keep the clip from running on.
    if (!celebPlayed_ && anim) anim->Play(celebString.empty() ? "Celeb" : celebString);
    celebPlayed_ = true;
    return;
  }
  TakeZombies(level);
  ShowHearts();
  if (level && level->win) {
    if (canvas && canvas->activeSelf()) canvas->SetActive(false);
    if (anim && !dance.empty()) anim->Play(dance[danceindex]);
    // This branch runs every frame after the win, so `safe` keeps the villager from being counted
    // again.
    if (!safe) {
      level->civilians += 1;
      safe = true;
    }
    if (agent) agent->speed = 0;
    return;
  }
  if (health <= 0) dead = true;
  if (!dead) {
    if (anim) anim->SetBool("isFree", isFree);
    if (!isFree) return;
    if (anim) anim->speed = 1;
    if (gameObject()->activeInHierarchy()) Run(level);
    return;
  }
  // Brings health in line when `dead` was set without any blows; the hearts follow on the next
  // frame.
  health = 0;
  DeathSteps(level);
}

// Has to come before `dead` is set, or the cue is skipped. The flag goes up before the template is
// looked at, so later arrows do nothing even when no cue could be made.
void PeasantController::HitByArrow() {
  if (dead || friendlyHitShown_) return;
  friendlyHitShown_ = true;
  Vector3 at = (hips ? hips->transform()->position() : transform()->position()) + Vector3(0, 1.6f, 0);
  GameObject* cue = friendlyHit ? Instantiate(friendlyHit, at, Quat::identity) : nullptr;
  if (!cue) return;
  if (auto* voice = cue->GetComponent<AudioSource>(); voice && !SoundMuted(ArcheryLinks::Level())) voice->Play();
}

void PeasantController::GoTo(const Vector3& point) {
  destination_ = point;
  if (NavMeshAgent* a = agent; a && a->enabled()) a->SetDestination(point);
}

// Two passes: the first asks whether a live zombie is within nearRange, the second picks the
// nearest one within watchRange to flee from. The second is skipped while an earlier choice still
// stands.
void PeasantController::FindNearZombie() {
  const Vector3 here = transform()->position();
  zombieNear = false;
  for (std::size_t i = 0; i < zombies.size(); ++i) {
    GameObject* z = zombies[i];
    ZombieController* zc = zombieControllers_[i];
    bool live = z && zc && !zc->dead && z->activeInHierarchy();
    // Squared lengths are compared to save a square root: a nearRange of 2 means a squared
    // distance below 4.
    if (live && Vec3::SqrMagnitude(here - z->transform()->position()) < config.nearRange * config.nearRange) {
      zombieNear = true;
      break;
    }
    nearestZombie = nullptr;
  }
  if (!zombieNear || nearestZombie) return;
  float best = config.watchRange;
  for (std::size_t i = 0; i < zombies.size(); ++i) {
    GameObject* z = zombies[i];
    ZombieController* zc = zombieControllers_[i];
    if (!z || !zc || zc->dead || !z->activeInHierarchy()) continue;
    float d = Vec3::Distance(here, z->transform()->position());
    if (d < best) {
      best = d;
      nearestZombie = z;
    }
  }
}

void PeasantController::Run(LevelLink* level) {
  if (canvas && !canvas->activeSelf()) canvas->SetActive(true);
  if (transform()->parent()) transform()->SetParent(nullptr);  // a maid leaves her house
  if (NavMeshAgent* a = agent) {
    // The agent must be on before GoTo below, which records the point but sends no order to a
    // disabled agent.
    if (!a->enabled()) a->SetEnabled(true);
    a->speed = config.speed;
  }
  FindNearZombie();
  Transform* t = transform();
  if (zombieNear && nearestZombie) {
    // One unit ahead plus the offset from the zombie: at the origin, facing +z with a zombie at
    // (1, 0, 0), the point is (-1, 0, 1). The further the zombie, the longer the flight leg.
    actualTarget = t->position() + t->forward() + (t->position() - nearestZombie->transform()->position());
    GoTo(actualTarget);
  } else if (target) {
    GoTo(target->transform()->position());
  }
  // Tested while fleeing too, so a villager driven close enough to its own door is still rescued.
  if (target && Vec3::Distance(t->position(), target->transform()->position()) < config.rescueRange) Rescue(level);
}

// Needs a non-null `target`, which Run has checked. Switching the object off at the end stops
// Update, so the rescue is counted once.
void PeasantController::Rescue(LevelLink* level) {
  Transform* door = target->transform();
  if (reachDoor) {
    if (level && level->source && !SoundMuted(level)) level->source->PlayOneShot(reachDoor);
    Vector3 at = transform()->position() + Vector3(0, 1, 0) - door->forward() + door->up();
    if (isMaid) {
      if (starEffect) Instantiate(starEffect, at, Quat::identity);
      haveReachDoor = true;
    } else if (shine) {
      Instantiate(shine, at, Quat::identity);
    }
  }
  if (level) {
    level->SavedAnimation();
    level->civilians += 1;
  }
  gameObject()->SetActive(false);
}

// Called on every frame while dead; `deadOnce` limits the star, sound, ragdoll and particles to
// the first.
void PeasantController::DeathSteps(LevelLink* level) {
  if (!deadOnce) {
    if (isMaid && level) level->Stars -= 1;
    if (source && getHit && !SoundMuted(level)) source->PlayOneShot(getHit);
    // Stopped while still enabled, then disabled further down, so the agent no longer moves the
    // limp body.
    if (NavMeshAgent* a = agent; a && a->enabled()) a->isStopped = true;
    if (anim) anim->SetEnabled(false);
    deadOnce = true;
    if (agent) agent->SetEnabled(false);
    if (peasantParticles) {
      Transform* at = hips ? hips->transform() : transform();
      GameObject* p = Instantiate(peasantParticles, at->position(), at->rotation());
      if (bull && root) p->transform()->SetParent(root->transform());
    }
    Invoke(&PeasantController::FinishDeath, config.deathSwitchOff);
    if (auto* ragdoll = GetComponentInChildren<RagdollController>(true)) ragdoll->ActiveRagdoll();
  }
  // Counts frames, not seconds. With timeToDispawn at 300 the object goes off on the 300th call if
  // FinishDeath has not done so already; a value of 0 or less turns this backstop off.
  deadIndex += 1;
  if (config.timeToDispawn > 0 && std::fmod(deadIndex, config.timeToDispawn) == 0) gameObject()->SetActive(false);
}

void PeasantController::FinishDeath() {
  if (canvas) canvas->SetActive(false);
  if (auto* ragdoll = GetComponentInChildren<RagdollController>(true)) ragdoll->DeactivateRagdoll();
  gameObject()->SetActive(false);
}

// Only stores the point for the parade; the celebration branch of Update passes it to the agent
// each frame, and skips a disabled agent, hence the enabling here.
void PeasantController::SetDestination(const Vector3& t) {
  if (agent) {
    agent->SetEnabled(true);
    agent->speed = Random::Range(1.0f, 2.5f);
  }
  celebTarget = t;
  destination_ = t;
}

}  // namespace wb
