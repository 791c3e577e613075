/*
 * Moves a balloon upwards until its first hit, then pays out and lets what is left fall until it
 * is removed. Start draws the colour and the reward together, and Explote uses that one reward for
 * the arrows, the money and the floating text. The bow, the score and the game manager are looked
 * up at the pop, and one that is absent is skipped.
 */
#include "minigames/BallonMinigame.h"

#include <algorithm>

#include "common/ArcheryLinks.h"
#include "common/GoldReward.h"
#include "minigames/BallonMinigameManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/ShootArrow.h"

namespace wb {

namespace {

constexpr float kPopLinger = 0.5f;   // the effect outlives the pop sound by less than this
constexpr float kRemoveAfter = 3;    // seconds after the pop
constexpr float kFallGravity = 9.81f;

struct Kind {
  Color color;
  int arrows;
};
// Colour tells the player the reward: red 2, blue 4, green 6.
constexpr Kind kKinds[3] = {{{1, 0, 0, 1}, 2}, {{0, 0, 1, 1}, 4}, {{0, 1, 0, 1}, 6}};

MeshRenderer* LookOf(GameObject* go) { return go ? go->GetComponentInChildren<MeshRenderer>(true) : nullptr; }

}  // namespace

void BallonMinigame::Awake() {
  if (MeshRenderer* r = LookOf(ballon); r && !aspects.empty())
    r->mesh = aspects[static_cast<std::size_t>(Random::Range(0, static_cast<int>(aspects.size())))];
}

void BallonMinigame::Start() {
  // The integer range leaves out its upper end, so the speed is 2 or 3 units per second.
  velocity = static_cast<float>(Random::Range(2, 4));
  const Kind& k = kKinds[Random::Range(0, 3)];
  ballonColor = k.color;
  arrowAmount = k.arrows;
  if (MeshRenderer* r = LookOf(ballon)) r->color = ballonColor;
}

void BallonMinigame::Update() {
  Transform* t = transform();
  const float dt = Time::deltaTime();
  // Eases the scale towards 0.6 from whatever size it was created with, and goes on after the pop.
  t->SetLocalScale(Vec3::Lerp(t->localScale(), Vector3(0.6f), dt));
  // Moved by hand: the collider follows its transform, so the arrow's sweep sees it where it is drawn.
  if (!isBroken) {
    t->SetPosition(t->position() + Vector3(0, velocity * dt, 0));
  } else {
    // The falling speed builds up from 0, reaching about 9.8 units per second after one second.
    fall_ += kFallGravity * dt;
    t->SetPosition(t->position() - Vector3(0, fall_ * dt, 0));
  }
}

void BallonMinigame::OnHit(const Vector3& /*point*/, const Vector3& /*direction*/) {
  // The object outlives its pop, so this check keeps a second hit from paying again. Explote has
  // no such check of its own.
  if (!isBroken) Explote();
}

void BallonMinigame::Explote() {
  if (auto* s = GetComponent<AudioSource>()) s->Stop();
  isBroken = true;
  const Vector3 at = transform()->position();
  if (popEffect) {
    GameObject* fx = Instantiate(popEffect, at, Quat::identity);
    for (ParticleSystem* p : fx->GetComponentsInChildren<ParticleSystem>(true)) p->settings.startColor = ballonColor;
    // A 2 second clip keeps the effect for 1.5 seconds, a 0.3 second clip for the minimum of 0.1,
    // and no clip for 1 second.
    Destroy(fx, clip ? std::max(clip->length() - kPopLinger, 0.1f) : 1.0f);
  }
  // Hides `ballon` but leaves this component's object alive to carry the fall.
  if (ballon) ballon->SetActive(false);
  if (clip && ArcheryLinks::sound())
    if (MiniGameManager* game = MiniGameManager::instance; game && game->source) game->source->PlayOneShot(clip);
  if (auto* bow = FindObjectOfType<ShootArrow>()) bow->arrows += arrowAmount;
  if (MiniGameManager* game = MiniGameManager::instance) game->GetMoney(arrowAmount);
  if (auto* score = FindObjectOfType<BallonMinigameManager>()) score->ballons += 1;
  if (floatingText) {
    GameObject* text = Instantiate(floatingText, at, Quat::identity);
    // Takes the camera's rotation so that the text faces the viewer.
    if (Camera* cam = Camera::main()) text->transform()->SetRotation(cam->transform()->rotation());
    if (auto* reward = text->GetComponent<GoldReward>()) reward->Init(static_cast<float>(arrowAmount), false, true);
  }
  // Without colliders the falling remains can no longer catch arrows during the seconds before
  // removal.
  for (Collider* c : GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
  Destroy(gameObject(), kRemoveAfter);
}

}  // namespace wb
