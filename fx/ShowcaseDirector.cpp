/*
 * Moves the walkers, the firework emitters and the bird from one Update. Start sizes goals_ and
 * fireworkClock_ to the public lists and Update indexes them in step, so fill those lists before
 * Start and don't grow them later. An empty reference is skipped but keeps its slot.
 */
#include "fx/ShowcaseDirector.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"

namespace wb {

Vector3 ShowcaseDirector::RandomGoal() const {
  return {Random::Range(config.areaMin.x, config.areaMax.x), 0, Random::Range(config.areaMin.y, config.areaMax.y)};
}

void ShowcaseDirector::Start() {
  goals_.clear();
  for (std::size_t i = 0; i < walkers.size(); ++i) goals_.push_back(RandomGoal());
  fireworkClock_.assign(fireworks.size(), 0.0f);
}

void ShowcaseDirector::Update() {
  float dt = Time::deltaTime();
  // Villagers: walk to the goal facing it, then pick another.
  for (std::size_t i = 0; i < walkers.size(); ++i) {
    GameObject* w = walkers[i];
    if (!w) continue;
    Transform* t = w->transform();
    Vector3 p = t->position();
    Vector3 to = goals_[i] - Vector3(p.x, 0, p.z);
    float d = glm::length(to);
    // This also keeps d away from 0 for the division below.
    if (d < 0.3f) {
      goals_[i] = RandomGoal();
      continue;
    }
    // The cap matters on long frames: with 0.3 m left, 1.4 * 0.5 s would overshoot by 0.4 m.
    Vector3 step = to / d * std::min(d, config.walkSpeed * dt);
    t->SetPositionAndRotation(p + step, Quat::LookRotation(to));
  }
  // Fireworks: each new cycle bursts somewhere else over the roofs.
  for (std::size_t i = 0; i < fireworks.size(); ++i) {
    ParticleSystem* f = fireworks[i];
    if (!f) continue;
    fireworkClock_[i] += dt;
    if (fireworkClock_[i] < f->settings.duration) continue;
    fireworkClock_[i] = 0;
    f->transform()->SetPosition({Random::Range(-25.0f, 25.0f), Random::Range(8.0f, 12.0f), Random::Range(30.0f, 46.0f)});
    f->settings.startColor = Color{Random::Range(0.6f, 1.0f), Random::Range(0.3f, 1.0f), Random::Range(0.3f, 1.0f), 1};
  }
  if (GameObject* b = bird) {
    birdAngle_ += config.birdSpeed * dt;
    Vector3 c(0, 14, 30);
    Vector3 pos = c + Vector3(std::cos(birdAngle_), 0.15f * std::sin(birdAngle_ * 3), std::sin(birdAngle_)) * config.birdRadius;
    // The direction is the derivative of the circle without the bob, so the bird faces along its
    // flight but stays level.
    b->transform()->SetPositionAndRotation(pos, Quat::LookRotation({-std::sin(birdAngle_), 0, std::cos(birdAngle_)}));
  }
}

}  // namespace wb
