/*
 * Drives the protected figure from one Update: death is handled first, then what follows the fall
 * of the main door, then the homecoming after a win. While the door is down, DoorBroken alternates
 * between random runs and steps away from zombies, both sent through GoTo and both kept within
 * Offsets of startPos. DeathSteps runs once and leaves the end of the level to a delayed
 * PopUpLoseWindow. Cries are timed by counting frames, and kisses by the animation event bound in
 * Start.
 */
#include "characters/Princes.h"

#include <cmath>

#include "characters/Obstacle.h"
#include "characters/RagdollController.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Game_Manager.h"

namespace wb {

// Without a profile `isPrinces` keeps its scene value. The mesh is replaced only when the chosen
// body is set; the tint is applied either way.
void Princes::Awake() {
  if (Game_Manager* profile = Game_Manager::instance) isPrinces = profile->isPrinces;
  if (sMesh) sMesh->color = isPrinces ? princess : King;
  if (sMesh && (isPrinces ? princessBody : kingBody)) sMesh->mesh = isPrinces ? princessBody : kingBody;
}

void Princes::Start() {
  if (!agent) agent = GetComponent<NavMeshAgent>();
  if (!source) source = GetComponent<AudioSource>();
  if (!anim) anim = GetComponentInChildren<Animator>(true);
  if (!ragdoll) ragdoll = GetComponentInChildren<RagdollController>(true);
  if (anim) anim->Bind("Kiss", this, &Princes::Kiss);
  startPos = transform()->position();
  if (apple) apple->SetActive(false);
  if (LevelLink* level = ArcheryLinks::Level()) zombies = level->zombiePool;
}

void Princes::Update() {
  LevelLink* level = ArcheryLinks::Level();
  if (health <= 0) dead = true;
  if (source && level) source->mute = level->muteSound;
  // Comes before the level test, so a death is played out even without a level.
  if (dead) DeathSteps(level);
  if (!level) return;
  if (level->door && level->door->health <= 0) DoorBroken(level);
  if (level->win) {
    if (anim) {
      anim->speed = 1;
      // Started only when not already in that state, so the clip can run on and reach its event.
      if (!anim->IsInState("Kiss")) anim->Play("Kiss");
    }
    // The agent must leave the rotation alone, or it would compete with the LookAt below.
    if (agent) agent->updateRotation = false;
    GoTo(startPos);
    if (trailCamera) {
      Vector3 cam = trailCamera->transform()->position();
      Transform* t = transform();
      // The camera's point at her own height, so she turns without tilting. The distance test
      // skips the case with no direction to look in.
      Vector3 look(cam.x, t->position().y, cam.z);
      if (Vec3::Distance(look, t->position()) > 1e-4f) t->LookAt(look);
    }
  }
  if (anim) anim->SetBool("isMoving", isMoving);
}

// Returns a pointer into `onHit`, or null when the entry is missing or empty; it holds only while
// that vector is unchanged.
const AudioClipPtr* Princes::DeathCry() const {
  std::size_t i = isPrinces ? 0 : 1;
  return i < onHit.size() && onHit[i] ? &onHit[i] : nullptr;
}

void Princes::DeathSteps(LevelLink* level) {
  if (deadOnce) return;
  if (level) level->lose = true;
  if (anim) anim->SetEnabled(false);
  if (apple) {
    // Freed from her head first, so the falling apple no longer follows her skeleton.
    apple->transform()->SetParent(nullptr);
    if (auto* body = apple->GetComponent<Rigidbody>()) {
      body->SetIsKinematic(false);
      body->SetUseGravity(true);
      Transform* a = apple->transform();
      body->AddTorque(2.0f * a->forward() + 3.0f * a->right());
    }
  }
  if (NavMeshAgent* a = agent) {
    if (a->enabled()) a->isStopped = true;
    a->SetEnabled(false);
  }
  if (ragdoll) ragdoll->ActiveRagdoll();
  float cry = 0;
  if (const AudioClipPtr* clip = DeathCry()) {
    if (source) source->PlayOneShot(*clip);
    cry = (*clip)->length();
  } else {
    Log::Once("Princes.onHit", "princess has no death cry; the loss window opens at once");
  }
  // A cry of 3 s with a share of 0.2 opens the window after 0.6 s; with no cry the delay is 0.
  Invoke(&Princes::PopUpLoseWindow, config.loseWindowShare * cry);
  deadOnce = true;
}

void Princes::PopUpLoseWindow() {
  if (LevelLink* level = ArcheryLinks::Level()) level->PrincesDead();
}

void Princes::DoorBroken(LevelLink* level) {
  if (dead || level->win) return;
  if (appleOnce) {
    if (apple) apple->SetActive(true);
    appleOnce = false;
  }
  if (zombies.empty()) zombies = level->zombiePool;
  // Uses `zombieNear` from the previous frame. LookForZombies comes after it, so a step away
  // replaces a random point sent in the same frame.
  if (!zombieNear) RunAbout();
  LookForZombies();
  Cry(level);
}

// `scream` starts true, so the first cry comes as soon as the door is down. After that a drawn
// helpIndex of 200 puts the next cry 200 calls later.
void Princes::Cry(LevelLink* level) {
  if (scream) {
    if (level->pause) return;  // the due cry waits for the game to go on
    const auto& cries = isPrinces ? help : helpKing;
    if (!cries.empty() && source) source->PlayOneShot(cries[Random::Range(0, static_cast<int>(cries.size()))]);
    if (anim) anim->SetTrigger("cry");
    // The upper bound of the integer draw is exclusive; the + 1 lets helpMax itself come up.
    helpIndex = Random::Range(config.helpMin, config.helpMax + 1);
    index = 0;
    scream = false;
  }
  index += 1;
  if (index >= helpIndex) scream = true;
}

void Princes::GoTo(const Vector3& point) {
  destination = point;
  if (NavMeshAgent* a = agent; a && a->enabled()) a->SetDestination(point);
}

void Princes::RunAbout() {
  if (!isMoving) {
    GoTo(startPos + Vector3(Random::Range(-Offsets.x, Offsets.x), 0, Random::Range(-Offsets.z, Offsets.z)));
    isMoving = true;
  }
  Vector3 p = transform()->position();
  // Height is left out, so a point at another level than the floor can still count as reached.
  if (std::abs(p.x - destination.x) < config.arriveWithin && std::abs(p.z - destination.z) < config.arriveWithin)
    isMoving = false;
}

void Princes::LookForZombies() {
  const Vector3 here = transform()->position();
  zombieNear = false;
  for (const Ref<GameObject>& z : zombies) {
    if (z && z->activeInHierarchy() && Vec3::Distance(here, z->transform()->position()) < config.nearRange) {
      zombieNear = true;
      break;
    }
  }
  if (!zombieNear) return;
  // An earlier choice sets the mark, so it is replaced only by a zombie strictly nearer than it.
  float best = nearestZombie ? Vec3::Distance(here, nearestZombie->transform()->position()) : config.nearRange;
  for (const Ref<GameObject>& z : zombies) {
    if (!z || !z->activeInHierarchy()) continue;
    float d = Vec3::Distance(here, z->transform()->position());
    if (d < best || (!nearestZombie && d < config.nearRange)) {
      best = d;
      nearestZombie = z;
    }
  }
  if (!nearestZombie) return;
  Vector3 away = here - nearestZombie->transform()->position();
  away.y = 0;
  float len = glm::length(away);
  // One unit straight away on the ground. When both stand on the same spot there is no direction,
  // and she stays instead of dividing by zero.
  Vector3 step = len > 1e-5f ? away / len : Vector3(0.0f);
  Vector3 to = here + step;
  // Keeps the step inside her rectangle: with startPos.x 0 and Offsets.x 3, a step from 2.8 to 3.8
  // is cut to 3.
  to.x = Mathf::Clamp(to.x, startPos.x - Offsets.x, startPos.x + Offsets.x);
  to.z = Mathf::Clamp(to.z, startPos.z - Offsets.z, startPos.z + Offsets.z);
  GoTo(to);
}

void Princes::Kiss() {
  LevelLink* level = ArcheryLinks::Level();
  // No more kisses or hearts once the level's wCanvas is set.
  if (level && level->wCanvas) return;
  if (source && !kiss.empty()) source->PlayOneShot(kiss[Random::Range(0, static_cast<int>(kiss.size()))]);
  if (!heart) return;
  // Whole offsets from -2 to 1, since the upper bound is exclusive; the height is 1 or 2 with
  // equal chance.
  float x = static_cast<float>(Random::Range(-2, 2));
  float y = Random::Range(0, 2) == 0 ? 1.0f : 2.0f;
  Instantiate(heart, transform()->position() + Vector3(x, y, 1), transform()->rotation());
}

}  // namespace wb
