#include "powerups/ArcherPowerUp.h"

#include "characters/ZombieController.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

namespace {
constexpr float kEntryLead = 0.3f;   // s before the first step of the entry
constexpr float kSpeedSpread = 0.2f; // so the archers of a row do not move in step
constexpr float kTurnRate = 3;       // per second, of the turn toward the target
constexpr float kAimAbove = 2;       // m above the target's feet

bool Muted() {
  const LevelLink* level = ArcheryLinks::Level();
  return level && level->muteSound;
}
}  // namespace

void ArcherPowerUp::Init(float time) {
  timeLife = time;
  state = State::Entry;
  target = nullptr;
}

void ArcherPowerUp::Start() {
  if (!anim) anim = GetComponent<Animator>();
  if (!source) source = GetComponent<AudioSource>();
  if (body) body->SetActive(false);
  if (Animator* a = anim) {
    a->speed = Random::Range(a->speed - kSpeedSpread, a->speed + kSpeedSpread);
    a->Bind("Recharge", this, &ArcherPowerUp::Recharge);
    a->Bind("Shoot", this, &ArcherPowerUp::Shoot);
  }
}

void ArcherPowerUp::OnEnable() {
  if (firstTime) {
    firstTime = false;
    return;
  }
  Invoke(&ArcherPowerUp::AnotherINvoke, timeToShow + kEntryLead);
}

void ArcherPowerUp::AnotherINvoke() {
  _Instantiate(column, columnpos);
  Invoke(&ArcherPowerUp::Explote, timeToShow);
}

void ArcherPowerUp::Explote() {
  _Instantiate(explosion, expPos);
  Invoke(&ArcherPowerUp::ActivateGame, timeToShow);
}

void ArcherPowerUp::ActivateGame() { state = State::Shoot; }

void ArcherPowerUp::Update() {
  const LevelLink* level = ArcheryLinks::Level();
  if (level && level->win) state = State::Exit;
  timeLife -= Time::deltaTime();
  switch (state) {
    case State::Exit:
      start = false;
      if (body) body->SetActive(false);
      _Instantiate(explosion, expPos);
      gameObject()->SetActive(false);
      break;
    case State::Shoot:
      if (body) body->SetActive(true);
      ArcherEvent();
      if (timeLife <= 0) state = State::Exit;
      break;
    case State::Entry:
      if (body) body->SetActive(false);
      break;
  }
  if (anim) anim->SetBool("target", start);
}

// A zombie already dead counts as gone: the row does not waste arrows on the
// fallen while they lie there.
bool ArcherPowerUp::Alive(const GameObject* zombie) const {
  if (!zombie || !zombie->activeInHierarchy()) return false;
  const auto* z = zombie->GetComponent<ZombieController>();
  return z && !z->dead;
}

void ArcherPowerUp::ArcherEvent() {
  if (targets.empty())
    if (const LevelLink* level = ArcheryLinks::Level()) targets = level->totalZombies;
  velocity = arrowVelocity / 10;
  // The nearest living zombie; a target that has gone is dropped, and the next
  // living one in the list takes its place.
  const Vector3 here = transform()->position();
  for (const Ref<GameObject>& e : targets) {
    if (!Alive(e)) continue;
    if (!target) {
      target = e;
    } else if (!Alive(target)) {
      target = nullptr;
    } else if (Vec3::Distance(e->transform()->position(), here) < Vec3::Distance(target->transform()->position(), here)) {
      target = e;
    }
  }
  if (target && !Alive(target)) target = nullptr;
  if (!target) return;  // `start` keeps its value: the aiming goes on
  start = true;
  Turn();
}

void ArcherPowerUp::Turn() {
  Transform* t = transform();
  const Vector3 at = target->transform()->position();
  const Vector3 flat{at.x - t->position().x, 0, at.z - t->position().z};
  if (Vec3::SqrMagnitude(flat) <= Mathf::Epsilon) return;
  t->SetRotation(Quat::Slerp(t->rotation(), Quat::LookRotation(flat), Time::deltaTime() * kTurnRate));
}

// Nocks an arrow; one still in hand (a release that found no target) is kept.
void ArcherPowerUp::Recharge() {
  if (actualArrow) return;
  if (!arrow || !arrowHolder) {
    Log::Once("ArcherPowerUp.arrow", "archer without an arrow or a hand: it draws nothing");
    return;
  }
  Transform* hand = arrowHolder->transform();
  GameObject* a = Instantiate(arrow, hand->position(), hand->rotation(), hand);
  if (auto* rigid = a->GetComponent<Rigidbody>()) rigid->SetIsKinematic(true);
  actualArrow = a;
  if (aim && source && !Muted()) source->PlayOneShot(aim);
}

// The release: the farther the zombie, the faster the arrow.
void ArcherPowerUp::Shoot() {
  if (!actualArrow || !target) return;
  Transform* a = actualArrow->transform();
  a->SetParent(nullptr);
  const Vector3 here = transform()->position();
  const Vector3 at = target->transform()->position();
  const Vector3 direction = Vec3::Normalize(at + Vector3(0, kAimAbove, 0) - here);
  if (auto* rigid = actualArrow->GetComponent<Rigidbody>()) {
    rigid->SetIsKinematic(false);
    rigid->SetVelocity(direction * (Vec3::Distance(at, here) * velocity));
  }
  a->SetRotation(Quat::LookRotation(direction));
  actualArrow = nullptr;
  if (shoot && source && !Muted()) source->PlayOneShot(shoot);
}

GameObject* ArcherPowerUp::_Instantiate(const Template& t, GameObject* at) {
  if (!t || !at) return nullptr;
  return Instantiate(t, at->transform()->position(), at->transform()->rotation());
}

}  // namespace wb
