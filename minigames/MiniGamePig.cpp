/*
 * Sends a pig between random points, laughing at random intervals, until an arrow hits it. A hit
 * gives a point to the score counter and 5 gold to the controller, then removes the pig. The
 * scene's points are read once at start, so later changes to them go unseen.
 */
#include "minigames/MiniGamePig.h"

#include <algorithm>

#include "common/ArcheryLinks.h"
#include "minigames/BallonMinigameManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"

namespace wb {

namespace {

// Takes the given transform itself as well as all its descendants, so the root is a point to run
// to as well.
void Collect(Transform* t, std::vector<Vector3>& out) {
  out.push_back(t->position());
  for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out);
}

}  // namespace

void MiniGamePig::Start() {
  if (!source) source = GetComponent<AudioSource>();
  targets.clear();
  if (pigPoints) Collect(pigPoints->transform(), targets);
  SelectTarget();
}

void MiniGamePig::SelectTarget() {
  if (targets.empty()) {
    Log::Once("MiniGamePig.points", "pig without points to run to; it stays");
    target = transform()->position();
    return;
  }
  // The same point may be drawn again; the pig is then already there and the next Update draws
  // anew.
  target = targets[static_cast<std::size_t>(Random::Range(0, static_cast<int>(targets.size())))];
}

void MiniGamePig::Update() {
  const float dt = Time::deltaTime();
  Transform* t = transform();
  // Covers a share of the remaining way each frame, so the pig slows as it nears; arrival is
  // therefore tested by distance.
  t->SetPosition(Vec3::Slerp(t->position(), target, velocity * dt));
  Vector3 look = target - t->position();
  look.y = 0;
  // A direction of almost no length has no heading to turn to, so the old rotation stays.
  if (glm::dot(look, look) > 1e-6f) t->SetRotation(Quat::Lerp(t->rotation(), Quat::LookRotation(look), std::min(1.0f, 6 * dt)));
  laughtIndex += dt;
  if (laughtIndex > static_cast<float>(repeatRatio)) {
    // The upper bound is exclusive, hence the + 1: limits of 3 and 5 give 3, 4 or 5 seconds.
    repeatRatio = Random::Range(laughtMin, laughtMax + 1);
    if (!laught.empty() && source && ArcheryLinks::sound())
      source->PlayOneShot(laught[static_cast<std::size_t>(Random::Range(0, static_cast<int>(laught.size())))]);
    laughtIndex = 0;
  }
  if (Vec3::Distance(t->position(), target) < kArrive) SelectTarget();
}

void MiniGamePig::OnHit(const Vector3& point, const Vector3& direction) {
  MiniGameInteraction::OnHit(point, direction);
  MiniGameManager* game = MiniGameManager::instance;
  if (game) game->PlayAudioSource(clip);
  if (explosion) Destroy(Instantiate(explosion, transform()->position(), Quat::identity), 2);
  if (auto* score = FindObjectOfType<BallonMinigameManager>()) score->ballons += 1;
  if (game) {
    game->gold += 5;
    game->PlayMultiple(game->goldSound);
  }
  Destroy(gameObject());
}

}  // namespace wb
