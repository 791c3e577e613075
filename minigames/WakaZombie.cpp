/*
 * Runs a two-state cycle on the figure's local position. While read is false a timer counts the
 * wait below; Switch then draws the picture, the time up and the speed, and Switched moves the
 * figure each frame until it is down again. A hit ends the cycle early only for a zombie, which is
 * destroyed.
 */
#include "minigames/WakaZombie.h"

#include <algorithm>

#include "minigames/BallonMinigameManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace wb {

namespace {

const Vector3 kUp{0, 1.7f, 0};
constexpr float kDownBelow = 0.3f;

}  // namespace

void WakaZombie::Update() {
  if (read) {
    Switched();
    return;
  }
  waitTimer += Time::deltaTime();
  if (waitTimer > waitIndex) Switch();
}

void WakaZombie::Switch() {
  isZombie = Random::Range(0, 101) > 50;
  if (aspect[0]) aspect[0]->SetActive(isZombie);
  if (aspect[1]) aspect[1]->SetActive(!isZombie);
  timeTo = Random::Range(0.5f, 2.0f);
  velocity = static_cast<float>(Random::Range(2, 10));
  read = true;
  up = true;
  upIndex = 0;
}

void WakaZombie::Switched() {
  const float dt = Time::deltaTime();
  upIndex += dt;
  if (upIndex > timeTo) up = false;
  Transform* t = transform();
  // The factor is capped at 1 so a long frame lands on the target instead of passing it.
  t->SetLocalPosition(Vec3::Lerp(t->localPosition(), up ? kUp : Vector3(0.0f), std::min(1.0f, velocity * dt)));
  // Easing nears zero without quite reaching it, so 0.3 counts as down; a rise starts this low
  // too, hence the test of up.
  if (t->localPosition().y <= kDownBelow && !up) {
    read = false;
    waitIndex = static_cast<float>(Random::Range(1, 3));
    waitTimer = 0;
  }
}

void WakaZombie::OnHit(const Vector3& /*point*/, const Vector3& /*direction*/) {
  MiniGameManager* game = MiniGameManager::instance;
  if (!game) return;
  if (!isZombie) {
    game->lose = true;
    return;
  }
  game->GetMoney(5);
  if (auto* score = FindObjectOfType<BallonMinigameManager>()) score->ballons += 1;
  if (explosion) Destroy(Instantiate(explosion, transform()->position() + Vector3(0, 1.5f, 0), Quat::identity), 2);
  Destroy(gameObject());
}

}  // namespace wb
