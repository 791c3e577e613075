/*
 * Drives the ninja as a small per-frame state machine: no target means choose one, a target means
 * wait, then leap each frame until the stroke starts. From there the animator's events take over:
 * KillEnemie marks the zombie dead and clears the target, which sends Update back to choosing.
 * Running out of life or a won level overrides this and leads through Leave to DisAppear, which
 * destroys the object.
 */
#include "powerups/NinjaPowerUp.h"

#include <algorithm>

#include "characters/ZombieController.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

namespace wb {

namespace {
constexpr float kStrikeRange = 2;   // m: nearer than this the stroke begins
constexpr float kBehind = 0.5f;     // m the leap stops short of the target along -z

bool Muted() {
  const LevelLink* level = ArcheryLinks::Level();
  return level && level->muteSound;
}
}  // namespace

void NinjaPowerUp::Init(float _lifeTime) {
  canStart = true;
  lifeTime = _lifeTime;
}

void NinjaPowerUp::Start() {
  if (!anim) anim = GetComponentInChildren<Animator>();
  if (!source) source = GetComponent<AudioSource>();
  if (Animator* a = anim) {
    a->Bind("SwingSword", this, &NinjaPowerUp::SwingSword);
    a->Bind("KillEnemie", this, &NinjaPowerUp::KillEnemie);
    a->Bind("DisAppear", this, &NinjaPowerUp::DisAppear);
  }
}

void NinjaPowerUp::Update() {
  if (!canStart) return;
  if (!playOnce) {
    if (enter && source && !Muted()) source->PlayOneShot(enter);
    Smoke();
    playOnce = true;
  }
  LevelLink* level = ArcheryLinks::Level();
  if (zombies.empty() && level) {
    zombies = level->totalZombies;
    targets = zombies;
  }
  lifeTime -= Time::deltaTime();
  if (lifeTime <= 0 || (level && level->win)) {
    Leave();
    return;
  }
  if (!target) {
    ChooseTarget();
    // Choosing restarts the wait: with attackRate 1, the leap starts once about a second has built
    // up on the new target.
    attackIndex = 0;
    isAttacking = false;
    return;
  }
  attackIndex += Time::deltaTime();
  if (attackIndex >= attackRate && !isAttacking) Leap();
}

// A fresh shuffle at each choice, then the first living, active zombie.
void NinjaPowerUp::ChooseTarget() {
  const int n = static_cast<int>(targets.size());
  for (int i = 0; i < n; ++i) std::swap(targets[static_cast<std::size_t>(i)], targets[static_cast<std::size_t>(Random::Range(0, n))]);
  for (const Ref<GameObject>& t : targets) {
    if (!t || !t->activeInHierarchy()) continue;
    auto* z = t->GetComponent<ZombieController>();
    if (z && !z->dead) {
      target = t;
      Play("Idle");
      return;
    }
  }
}

// Every frame from the end of the wait until the stroke begins. The target's
// state is not looked at again: one killed meanwhile still takes the stroke.
void NinjaPowerUp::Leap() {
  if (whoosh) {
    if (jump && source && !Muted()) source->PlayOneShot(jump);
    whoosh = false;
  }
  Transform* t = transform();
  const Vector3 at = target->transform()->position();
  const Vector3 destination = at - Vector3(0, 0, kBehind);
  // Each frame covers a share of the remaining way: at speed 10 and a 0.02 s frame that is 0.2.
  // The cap at 1 keeps a long frame from overshooting.
  t->SetPosition(Vec3::Slerp(t->position(), destination, std::min(1.0f, Time::deltaTime() * speed)));
  Play("Run");
  // The destination lies 0.5 m from the target, inside the 2 m strike range, so closing in on it
  // ends the leap.
  if (Vec3::Distance(at, t->position()) >= kStrikeRange) return;
  Smoke();
  // Looks at the target at the ninja's own height, so it turns without tilting.
  const Vector3 look{at.x, t->position().y, at.z};
  if (Vec3::SqrMagnitude(look - t->position()) > Mathf::Epsilon) t->SetRotation(Quat::LookRotation(look - t->position()));
  // Must be set before the direct KillEnemie call below, which returns while it is false; it also
  // stops Update from leaping again.
  isAttacking = true;
  if (anim) {
    anim->Play("1hsword", 0);
  } else {
    Log::Once("NinjaPowerUp.anim", "ninja without an animator: the stroke lands at once");
    KillEnemie();
  }
}

void NinjaPowerUp::SwingSword() { PlaySound(attack); }

void NinjaPowerUp::KillEnemie() {
  if (!isAttacking) return;  // a stroke cut short by the leaving
  PlaySound(attack);
  if (target)
    if (auto* z = target->GetComponent<ZombieController>()) z->dead = true;
  whoosh = true;
  target = nullptr;
}

void NinjaPowerUp::Leave() {
  isAttacking = false;
  if (disapearOnce) {
    PlaySound(disapear);
    disapearOnce = false;
  }
  // Update calls Leave every frame once the time is up; this flag lets the flip start only once
  // and makes Play ignore later states.
  if (leaving_) return;
  leaving_ = true;
  if (anim) {
    anim->Play("BackFlip", 0);
  } else {
    Log::Once("NinjaPowerUp.flip", "ninja without an animator: it vanishes at once");
    DisAppear();
  }
}

void NinjaPowerUp::DisAppear() {
  Smoke();
  Destroy(gameObject());
}

void NinjaPowerUp::PlaySound(const AudioClipPtr& clip) {
  if (Muted() || !clip || !source) return;
  source->Stop();
  source->clip = clip;
  source->Play();
}

void NinjaPowerUp::Smoke() {
  if (!smoke) return;
  Instantiate(smoke, transform()->position(), transform()->rotation());
}

void NinjaPowerUp::Play(const char* state) {
  if (anim && !leaving_) anim->Play(state);
}

}  // namespace wb
