/*
 * Takes a balloon from its first frame to its pop. Start draws the colour and with it the arrow
 * reward, Update swells and lifts it, and Explote pays the level, shows the effects and schedules
 * the object's removal. The popped flag links them: once set, it stops the motion and keeps a
 * second hit from paying again.
 */
#include "characters/BallonController.h"

#include <algorithm>

#include "common/ArcheryLinks.h"
#include "common/GoldReward.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace wb {

void BallonController::Start() {
  if (!source) source = GetComponent<AudioSource>();
  Colour();
}

// 0 red (2 arrows), 1 blue (4), 2 green (6), equally likely.
void BallonController::Colour() {
  const int pick = Random::Range(0, 3);
  const Color colours[] = {red, blue, green};
  ballonColor = colours[pick];
  arrowAmount = 2 * (pick + 1);
  if (!ballon) return;
  for (MeshRenderer* look : ballon->GetComponentsInChildren<MeshRenderer>(true)) look->color = ballonColor;
}

void BallonController::OnEnable() {
  // Looks up the source itself, so the sound does not depend on Start having run first.
  if (!source) source = GetComponent<AudioSource>();
  LevelLink* level = ArcheryLinks::Level();
  if (level && !level->muteSound && source && source->clip) source->Play();
}

void BallonController::Update() {
  if (popped) return;
  const float dt = Time::deltaTime();
  Transform* t = transform();
  // Each frame closes a fraction dt of the remaining gap, so growth slows as it nears the size: at
  // dt = 0.02 a gap of 0.5 shrinks to 0.49.
  t->SetLocalScale(Vec3::Lerp(t->localScale(), Vector3(config.size), dt));
  rise_.y += config.lift * dt;
  if (Vec3::Magnitude(rise_) >= velocity) rise_ = Vec3::Normalize(rise_) * velocity;
  t->SetPosition(t->position() + rise_ * dt);
}

void BallonController::Explote() {
  if (popped) return;  // a hidden balloon still in the air pays once
  popped = true;
  // The object outlives the pop by the length of the clip, so its colliders go now to keep it from
  // being struck meanwhile.
  for (Collider* c : GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
  if (source) source->Stop();
  LevelLink* level = ArcheryLinks::Level();
  if (level) level->BallonBroken(arrowAmount);

  const Vector3 here = transform()->position();
  GameObject* effect = pop ? Instantiate(pop, here, Quat::identity) : nullptr;
  if (level) {
    level->StreakKill(true);
    level->ballons += 1;
  }
  if (effect) {
    for (ParticleSystem* p : effect->GetComponentsInChildren<ParticleSystem>(true)) {
      p->settings.startColor = ballonColor;
      p->Play();
    }
  }
  // Hides only the visible part, as the object itself must stay active for its source to play the
  // pop.
  if (ballon) ballon->SetActive(false);
  const float length = clip ? clip->length() : 0.0f;
  if (level && !level->muteSound && source && clip) source->PlayOneShot(clip);
  // A clip of 2 s removes the effect after 1.5 s; one shorter than popLinger would give a negative
  // delay, hence the clamp to 0.
  if (effect) Destroy(effect, std::max(0.0f, length - config.popLinger));

  if (floatingText) {
    Camera* cam = Camera::main();
    // Facing away from the camera turns the text's forward along the line of sight.
    const Vector3 away = cam ? here - cam->transform()->position() : Vec3::forward;
    GameObject* text = Instantiate(floatingText, here, Quat::LookRotation(away));
    if (auto* reward = text->GetComponent<GoldReward>()) reward->Init(static_cast<float>(arrowAmount), false, true);
  }
  Destroy(gameObject(), length);
}

}  // namespace wb
