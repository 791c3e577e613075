/*
 * Flies an arrow to its aim point and settles what its first hit does. After Init() has set the
 * aim point, speed and heading, Update() sweeps a capsule ahead and either moves the arrow on
 * through Fly() or hands the hit to SolidHit() or RagdollHit(), depending on whether the collider
 * belongs to a ragdoll. Both set hitted, which ends the flight and turns later updates to removing
 * the arrow. An explosive arrow goes on to Dinamite(), which must run after the arrow is placed
 * because the blast is measured from its position.
 */
#include "player/Arrow.h"

#include "characters/BallonController.h"
#include "characters/BullController.h"
#include "characters/NPCHome.h"
#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "characters/Piggy.h"
#include "characters/Princes.h"
#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "common/ArcheryLinks.h"
#include "common/MiniGameInteraction.h"
#include "fx/CameraShake.h"
#include "fx/HitEffects.h"
#include "profile/ProfileRecords.h"

namespace wb {

namespace {

// Receivers that other parts of the game add (apple, balloon, pig, bull).
// Each finds its component on the collider or its
// ancestors and makes it react; until its class exists it finds nothing, and
// wiring it in is the one line in its body.
bool HasApple(const Collider&) { return false; }                     // GetComponent<AppleController>
void HitApple(const Collider&, const Vector3& /*push*/) {}           // ...InParent<AppleController>()->Hitted(push)
bool ExploteBallon(const Collider& c) {
  auto* ballon = c.GetComponentInParent<BallonController>();
  if (!ballon) return false;
  ballon->Explote();
  return true;
}
bool HasPiggy(const Collider& c) { return c.GetComponentInParent<Piggy>() != nullptr; }
void KillPiggy(const Collider& c) {
  if (auto* pig = c.GetComponentInParent<Piggy>()) pig->KillPiggy();
}
bool HasBull(const Collider& c) { return c.GetComponentInParent<BullController>() != nullptr; }
void HitBull(const Collider& c) {
  if (auto* bull = c.GetComponentInParent<BullController>()) bull->ArrowHit();
}
// Every villager of the level in reach flies, dead.
void BlastPeasants(LevelLink& level, const Vector3& at, float radius, const Vector3& push) {
  // Entries can be empty, so each is tested first. A villager exactly at the radius is still hit,
  // and one without a ragdoll gets the flag but no push.
  for (const Ref<PeasantController>& p : level.peasants) {
    if (!p || Vec3::Distance(p->transform()->position(), at) > radius) continue;
    p->bull = true;
    if (auto* ragdoll = p->GetComponentInChildren<RagdollController>(true)) ragdoll->BullImpact(push);
  }
}

void BlastPrinces(const Vector3& at, float radius) {
  GameObject* princess = GameObject::FindWithTag("Princes");
  if (!princess || Vec3::Distance(princess->transform()->position(), at) > radius) return;
  if (auto* p = princess->GetComponent<Princes>()) p->dead = true;
}

// What a plain collider is made of: its own word, else a barrier or a house is
// wood, else it is ground.
Surface SurfaceOf(const Collider& c) {
  // An explicit HitSurface wins, so an obstacle or a house can be marked as something other than
  // wood.
  if (auto* marked = c.GetComponentInParent<HitSurface>()) return marked->kind;
  if (c.GetComponentInParent<Obstacle>() || c.GetComponentInParent<NPCHome>()) return Surface::Wood;
  return Surface::Ground;
}

// The burst leaves the surface; a hit found already inside has no normal, so back along the arrow.
Vector3 AwayFrom(const RaycastHit& hit, const Vector3& forward) {
  return Vec3::SqrMagnitude(hit.normal) > 1e-6f ? hit.normal : -forward;
}

// Blast push: up and back against the arrow's flight.
Vector3 BlastPush(const Transform& t) { return 30.0f * t.up() - 10.0f * t.forward(); }

}  // namespace

void Arrow::Init(const Vector3& aimPoint, float speed, GameObject* /*from*/) {
  if (!links_) links_ = &ArcheryLinks::Get();
  pointToGo = aimPoint;
  // The heading is the camera's, not the line to aimPoint. It steers the hit sweep and the glide,
  // while the flight before arrival follows pointToGo.
  if (Camera* cam = Camera::main()) transform()->SetRotation(Quat::LookRotation(cam->transform()->forward()));
  velocity = speed;
  Invoke(&Arrow::ActiveTrail, config.trailDelay);
  if (globe) globe->SetActive(links_->showGlobe());
}

void Arrow::ActiveTrail() { ShowTrail(true); }

void Arrow::ShowTrail(bool on) {
  if (trail) trail->SetActive(on);
}

void Arrow::Start() {
  if (!links_) links_ = &ArcheryLinks::Get();
  ShowTrail(false);
  source = GetComponent<AudioSource>();
  if (!source) return;
  source->mute = !ArcheryLinks::sound();
  source->Play();
}

void Arrow::Update() {
  if (source) source->mute = !ArcheryLinks::sound();
  timeLife += Time::deltaTime();
  // A parent counts as stuck even when hitted is not set. From here on the arrow neither moves nor
  // tests for hits.
  if (transform()->parent() || hitted) {
    Destroy(gameObject(), config.stuckTime);  // a later schedule never postpones this one
    return;
  }
  // There is no return, so the arrow can still fly or strike in the update that ends its life.
  // Stuck arrows have left above and keep their own stuckTime.
  if (timeLife > config.lifeTime) Destroy(gameObject());

  if (!SphereCastPostioon || !trail) {
    Log::Once("Arrow.markers", "arrow has no tip marker or trail; it flies without hit tests");
    Fly();
    return;
  }
  const Vector3 forward = transform()->forward();
  // Starting 1 m behind the tip lets the sweep meet a surface the tip is about to pass. With a
  // sweepLength of 6 the front end reaches 5 m beyond the tip, so a hit is settled before the
  // arrow gets there.
  const Vector3 front = SphereCastPostioon->transform()->position() - forward;
  const Vector3 rear = trail->transform()->position();
  RaycastHit hit;
  if (!Physics::CapsuleCast(front, rear, config.sweepRadius, forward, hit, config.sweepLength)) {
    Fly();
    return;
  }
  Collider& c = *hit.collider;
  bool onRagdoll = c.GetComponentInParent<RagdollController>() != nullptr;
  if (!onRagdoll || HasApple(c))
    SolidHit(hit);
  else
    RagdollHit(hit);
}

// arriveObjective stays set, so the arrow never turns back to a point it has passed. At 50 m/s and
// 0.02 s a frame it covers 1 m; MoveTowards() stops at the point instead of overshooting, and the
// next call finds it within 0.3 m and glides 0.2 m along the heading.
void Arrow::Fly() {
  Transform* t = transform();
  if (Vec3::Distance(t->position(), pointToGo) <= config.arriveDistance) arriveObjective = true;
  if (!arriveObjective) {
    t->SetPosition(Vec3::MoveTowards(t->position(), pointToGo, velocity * Time::deltaTime()));
    return;
  }
  t->SetPosition(t->position() + t->forward() * (config.glideSpeed * Time::deltaTime()));
}

void Arrow::StickTo(Collider* collider) {
  transform()->SetParent(collider->transform());
  ShowTrail(false);
}

// Every test is made whatever the earlier ones found, in this order.
void Arrow::SolidHit(const RaycastHit& hit) {
  Collider& c = *hit.collider;
  Transform* t = transform();
  t->SetPosition(pointToGo - config.backOff * t->forward());
  // Set for every solid hit, so a collider that none of the tests below knows still stops the
  // arrow, which then stays in place without a parent until stuckTime runs out.
  hitted = true;

  if (HasApple(c)) {
    HitApple(c, 4.0f * t->forward() + 5.0f * t->up());
    StickTo(&c);
  }
  if (ExploteBallon(c)) {
    StickTo(&c);
    Destroy(gameObject());
  }
  if (HasPiggy(c)) {
    StickTo(&c);
    KillPiggy(c);
    Destroy(gameObject());
  }
  if (c.CompareTag("collisionable")) {
    StickTo(&c);
    if (HitEffects* fx = HitEffects::instance) fx->Hit(SurfaceOf(c), hit.point, AwayFrom(hit, t->forward()));
  }
  if (HasBull(c)) {
    StickTo(&c);
    HitBull(c);
    Destroy(gameObject());
  }
  if (isExplosive) Dinamite();
  if (auto* target = c.GetComponent<MiniGameInteraction>()) {
    target->OnHit(hit.point, t->forward());
    Destroy(gameObject());
  }
}

void Arrow::RagdollHit(const RaycastHit& hit) {
  if (hitted) return;
  Collider& c = *hit.collider;
  Transform* t = transform();
  auto* zombie = c.GetComponentInParent<ZombieController>();
  // Counted before Dead() below, because a head shot needs a zombie that is still alive and Dead()
  // is told of it through hshot.
  if (c.CompareTag("Head") && zombie && !zombie->dead) {
    if (LevelLink* level = ArcheryLinks::Level()) {
      level->headShot += 1;
      level->HeadShotAnimation();
    }
    hshot = true;
  }
  if (zombie && !zombie->dead) zombie->Dead(hshot);
  if (HitEffects* fx = HitEffects::instance; fx && zombie) {
    fx->Hit(Surface::Flesh, hit.point, AwayFrom(hit, t->forward()));
    if (hshot) fx->HeadshotFlash(hit.point);
  }
  if (auto* villager = c.GetComponentInParent<PeasantController>()) villager->HitByArrow();
  if (auto* ragdoll = c.GetComponentInParent<RagdollController>())
    ragdoll->ActivateRagdoll(config.strikePush * t->forward(), c.attachedRigidbody());

  ShowTrail(false);
  point = &c;
  // Stops 0.8 m short of the contact by default, then becomes a child of the struck collider so
  // that it moves with that body part.
  t->SetPosition(hit.point - config.backOff * t->forward());
  t->SetParent(c.transform());
  hitted = true;
  if (isExplosive) Dinamite();
}

void Arrow::Dinamite() {
  const Vector3 here = transform()->position();
  // One push serves every body, so they all fly the same way instead of outward from the blast.
  // For an arrow flying level it is 30 up and 10 back.
  const Vector3 push = BlastPush(*transform());
  // Without a level the zombies, villagers and blast sound are skipped, but the princess, the
  // explosion object and the shake are still handled.
  if (LevelLink* level = ArcheryLinks::Level()) {
    for (const Ref<GameObject>& z : level->totalZombies) {
      if (!z || Vec3::Distance(z->transform()->position(), here) > radius) continue;
      if (auto* zombie = z->GetComponent<ZombieController>()) zombie->bull = true;
      if (auto* ragdoll = z->GetComponentInChildren<RagdollController>(true)) ragdoll->BullImpact(push);
    }
    BlastPeasants(*level, here, radius, push);
    if (!level->muteSound && level->source && explosion) level->source->PlayOneShot(explosion);
  }
  BlastPrinces(here, radius);
  if (explosionTemplate) Instantiate(explosionTemplate, here, transform()->rotation());
  if (PowerUps_Manager* power = ArcheryLinks::explosiveArrow()) power->inUse = false;
  if (CameraShake* shake = CameraShake::instance) shake->Kick(blastShake);
  Destroy(gameObject());
}

}  // namespace wb
