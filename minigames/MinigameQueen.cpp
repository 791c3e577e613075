/*
 * Moves the queen from one random target to the next. Start draws the first target and pace, and
 * Update draws new ones on arrival, keeping the pace in savedVelocity so that a pause can zero
 * velocity without losing it.
 */
#include "minigames/MinigameQueen.h"

#include <algorithm>

#include "minigames/MiniGameManager.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace wb {

void MinigameQueen::Start() { SearchTarget(); }

void MinigameQueen::SearchTarget() {
  const Vector3 at = transform()->position();
  target = {Random::Range(minX, maxX), at.y, at.z};
  velocity = savedVelocity = Random::Range(minVel, maxVel);
}

void MinigameQueen::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  const bool running = game && !game->lose && !game->win && !game->pause;
  if (target == Vector3(0.0f) || !running) {
    velocity = 0;
    return;
  }
  velocity = savedVelocity;
  const float dt = Time::deltaTime();
  Transform* t = transform();
  t->SetPosition(Vec3::MoveTowards(t->position(), target, velocity * dt));
  Vector3 look = target - t->position();
  look.y = 0;
  // A nearly zero direction has no usable heading, so the turn is skipped. The cap at 1 matters
  // for frames longer than 1/6 s, where 6 * dt would overshoot.
  if (glm::dot(look, look) > 1e-6f) t->SetRotation(Quat::Lerp(t->rotation(), Quat::LookRotation(look), std::min(1.0f, 6 * dt)));
  if (Vec3::Distance(t->position(), target) < kArrive) SearchTarget();
}

void MinigameQueen::OnHit(const Vector3& point, const Vector3& direction) {
  MiniGameInteraction::OnHit(point, direction);
  if (MiniGameManager* game = MiniGameManager::instance) game->lose = true;
}

}  // namespace wb
