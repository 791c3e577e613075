#include "minigames/TargetScript.h"

#include <algorithm>
#include <cmath>

#include "common/ArcheryLinks.h"
#include "minigames/BallonMinigameManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

namespace wb {

namespace {

constexpr float kLyingFor = 3;      // seconds down before it stands
constexpr float kStandingFor = 0.5f;  // seconds standing before it turns
constexpr float kFaceAngle = 90;    // more than this: its face is toward the player
constexpr float kHiddenAngle = 30;  // at most this: its back is squarely to the player

void Play(Component& c, const char* state) {
  if (auto* a = c.GetComponent<Animator>()) a->Play(state, 0);
}

}  // namespace

void TargetScript::OnEnable() {
  Switch();
  StartCoroutine(DelayTimer());
}

Routine TargetScript::DelayTimer() {
  transform()->SetLocalRotation(Quat::Euler(90, 0, 0));
  co_await WaitForSeconds(kLyingFor);
  Play(*this, "target_up");
  if (upSound && audioSource && ArcheryLinks::sound()) audioSource->PlayOneShot(upSound);
  isHit = false;
  routineStarted = false;
  co_await WaitForSeconds(kStandingFor);
  canRotate = true;
}

void TargetScript::Start() {
  if (Transform* p = transform()->parent()) {
    parentStart_ = p->rotation();
    parentRot = p->eulerAngles();
  }
  rotateVel = static_cast<float>(Random::Range(-119, -59));
}

void TargetScript::Switch() {
  isZombie = Random::Range(0, 101) > 50;
  if (aspects[0]) aspects[0]->SetActive(isZombie);
  if (aspects[1]) aspects[1]->SetActive(!isZombie);
  canSwitch = false;
}

float TargetScript::AngleToCamera() const {
  Camera* cam = Camera::main();
  if (!cam) return 180;
  Vector3 to = cam->transform()->position() - transform()->position();
  if (glm::dot(to, to) < 1e-8f) return 180;
  float c = glm::dot(glm::normalize(transform()->forward()), glm::normalize(to));
  return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

void TargetScript::Update() {
  Transform* parent = transform()->parent();
  const float dt = Time::deltaTime();
  if (isHit && parent) parent->SetRotation(Quat::Lerp(parent->rotation(), parentStart_, std::min(1.0f, 20 * dt)));
  const float angle = AngleToCamera();
  canbehitted = angle > kFaceAngle;
  if (angle > kHiddenAngle)
    canSwitch = true;
  else if (canSwitch)
    Switch();
  if (isHit && !routineStarted) {
    Play(*this, "target_down");
    if (audioSource && downSound) {
      audioSource->clip = downSound;
      if (ArcheryLinks::sound()) audioSource->Play();
    }
    routineStarted = true;
  } else if (canRotate && !isHit && parent) {
    parent->SetRotation(Quat::AngleAxis(rotateVel * dt, Vector3(0, 1, 0)) * parent->rotation());
  }
}

void TargetScript::OnHit(const Vector3& /*point*/, const Vector3& /*direction*/) {
  if (isHit || !canbehitted) return;
  isHit = true;
  MiniGameManager* game = MiniGameManager::instance;
  if (!game) return;
  if (isZombie) {
    game->GetMoney(10);
    if (auto* score = FindObjectOfType<BallonMinigameManager>()) score->ballons += 1;
  } else {
    game->lose = true;
  }
}

}  // namespace wb
