/*
 * Picks a balloon's speed, colour and arrow prize at random, lets it rise, and ends it in one of
 * two ways. A hit goes through OnHit to Burst, which pays out and raises the count that
 * TutorialStates waits on; a balloon that climbs too high or outlives its lesson is removed in
 * Update and pays nothing. Once isBroken is set, Update no longer moves or removes the balloon and
 * a second hit is ignored.
 */
#include "tutorial/GlobosTutorial.h"

#include <algorithm>

#include "common/ArcheryLinks.h"
#include "common/GoldReward.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/ShootArrow.h"
#include "tutorial/TutorialStates.h"

namespace wb {

namespace {

constexpr float kBurstLinger = 0.5f;  // the effect outlives the burst sound by less than this
constexpr float kRemoveAfter = 3;     // seconds after the burst

struct Kind {
  Color color;
  int arrows;
};
constexpr Kind kKinds[3] = {{{1, 0, 0, 1}, 2}, {{0, 0, 1, 1}, 4}, {{0, 1, 0, 1}, 6}};

bool InBalloonLesson() {
  return TutorialStates::instance && TutorialStates::instance->states == tutorialStates::GLOBOS;
}

}  // namespace

void GlobosTutorial::Start() {
  // The integer range leaves out its upper end: this gives 2 or 3, and the index below stays
  // within 0 to 2.
  speed = static_cast<float>(Random::Range(2, 4));
  const Kind& k = kKinds[Random::Range(0, 3)];
  color = k.color;
  arrows = k.arrows;
  if (ballon)
    if (auto* r = ballon->GetComponentInChildren<MeshRenderer>(true)) r->color = color;
}

void GlobosTutorial::Update() {
  Transform* t = transform();
  const float dt = Time::deltaTime();
  // Covers the fraction dt of the distance left to 0.6: from 1.0 with dt 0.02 the scale becomes
  // 0.992.
  t->SetLocalScale(Vec3::Lerp(t->localScale(), Vector3(0.6f), dt));
  if (!isBroken && (t->position().y > maxHeight || !InBalloonLesson())) {
    if (burst) Destroy(Instantiate(burst, t->position(), Quat::identity), 1.0f);
    Destroy(gameObject());
    return;
  }
  // Moved by hand: the collider follows its transform, so the arrow's sweep sees it where it is drawn.
  if (!isBroken) t->SetPosition(t->position() + Vector3(0, speed * dt, 0));
}

void GlobosTutorial::OnHit(const Vector3& /*point*/, const Vector3& /*direction*/) {
  if (!isBroken) Burst();
}

void GlobosTutorial::Burst() {
  auto* source = GetComponent<AudioSource>();
  if (source) source->Stop();
  isBroken = true;
  const Vector3 at = transform()->position();
  if (burst) {
    GameObject* fx = Instantiate(burst, at, Quat::identity);
    for (ParticleSystem* p : fx->GetComponentsInChildren<ParticleSystem>(true)) p->settings.startColor = color;
    // A 2 s clip keeps the effect for 1.5 s; a 0.3 s clip would give a negative time, so the 0.1 s
    // floor applies.
    Destroy(fx, clip ? std::max(clip->length() - kBurstLinger, 0.1f) : 1.0f);
  }
  if (ballon) ballon->SetActive(false);
  if (clip && source && ArcheryLinks::sound()) source->PlayOneShot(clip);
  if (auto* bow = FindObjectOfType<ShootArrow>()) bow->arrows += arrows;
  if (floatingText) {
    GameObject* text = Instantiate(floatingText, at, Quat::identity);
    if (Camera* cam = Camera::main()) text->transform()->SetRotation(cam->transform()->rotation());
    if (auto* reward = text->GetComponent<GoldReward>()) reward->Init(static_cast<float>(arrows), false, true);
  }
  // The object stays for kRemoveAfter because its audio source still plays the burst; without
  // colliders it stops no arrows meanwhile.
  for (Collider* c : GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
  if (TutorialStates::instance) {
    TutorialStates::instance->ballonsAmount += 1;
    TutorialStates::instance->HitFlash();
  }
  Destroy(gameObject(), kRemoveAfter);
}

}  // namespace wb
