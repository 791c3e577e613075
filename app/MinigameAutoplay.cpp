#include "app/MinigameAutoplay.h"

#include <algorithm>
#include <cmath>

#include "app/BotInput.h"
#include "minigames/BallonMinigame.h"
#include "minigames/CannonZombie.h"
#include "minigames/MinigameZombieConversion.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MiniGamePig.h"
#include "minigames/MinigameApple.h"
#include "minigames/MinigameWollieItem.h"
#include "minigames/TargetScript.h"
#include "minigames/WakaZombie.h"
#include "minigames/FlappyZombie.h"
#include "minigames/FlappyZombieObjects.h"
#include "minigames/ZombieBasket.h"
#include "minigames/ZombieBowling.h"
#include "minigames/ZombieFalling.h"
#include "minigames/ZombieWindmill.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "player/CameraController.h"
#include "player/ShootArrow.h"
#include "tutorial/GlobosTutorial.h"
#include "tutorial/TutorialTarget.h"

namespace wb {

namespace {

constexpr float kLowestBounce = -2;   // a falling zombie below this is past saving
constexpr float kClearRadius = 0.3f;  // m
constexpr int kSettleFrames = 2;      // good aims in a row before the draw
constexpr float kFlappyLow = 1.6f;    // m under the way's centre where the flying zombie is kicked

// Folds an angle into -180 up to but not including 180, so a turn takes the short way round: 350
// becomes -10. fmod keeps the sign of its input, hence the correction for negatives: -190 goes
// through -10 and 350 to 170.
float Wrap180(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}
float YawOf(const Vector3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
float PitchOf(const Vector3& d) { return -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))); }

// The centre in world space. A box wins over a sphere, and without either the object's own
// position has to do.
Vector3 CentreOf(const Component& c) {
  if (auto* box = c.GetComponent<BoxCollider>()) return c.transform()->TransformPoint(box->center());
  if (auto* ball = c.GetComponent<SphereCollider>()) return c.transform()->TransformPoint(ball->center());
  return c.transform()->position();
}

}  // namespace

bool MinigameAutoplay::Worth(const MiniGameInteraction& t, Vector3& aim) {
  aim = CentreOf(t);
  if (auto* b = dynamic_cast<const BallonMinigame*>(&t)) return !b->isBroken && aim.y > 1 && aim.y < 16;
  if (auto* board = dynamic_cast<const TargetScript*>(&t))
    return board->isZombie && !board->isHit && board->canRotate && board->canbehitted &&
           board->aspects[0] && board->aspects[0]->activeSelf();
  if (auto* w = dynamic_cast<const WakaZombie*>(&t)) return w->isZombie && w->up && w->transform()->localPosition().y > 1.2f;
  if (auto* item = dynamic_cast<const MinigameWollieItem*>(&t)) {
    // The head: over the shoulders of the figures in front.
    aim = t.transform()->TransformPoint({0, 1.45f, 0});
    return item->isZombie;
  }
  if (dynamic_cast<const MinigameApple*>(&t)) return true;
  if (dynamic_cast<const ZombieWindmill*>(&t)) return true;
  if (auto* f = dynamic_cast<const ZombieFalling*>(&t)) return !f->isDead && aim.y > kLowestBounce;
  if (auto* board = dynamic_cast<const TutorialTarget*>(&t)) return board->ready && !board->isHit;
  if (auto* g = dynamic_cast<const GlobosTutorial*>(&t)) return !g->isBroken && aim.y > 1 && aim.y < 16;
  if (dynamic_cast<const MiniGamePig*>(&t)) return true;
  // The flying zombie is followed all the time, the bow held drawn; FireNow says when.
  if (auto* f = dynamic_cast<const FlappyZombie*>(&t)) return !f->ended();
  if (auto* z = dynamic_cast<const CannonZombie*>(&t)) return z->isShooted && aim.y > 1.5f;
  if (auto* c = dynamic_cast<const MinigameZombieConversion*>(&t)) return c->isZombie;
  if (auto* z = dynamic_cast<const ZombieBasket*>(&t))
    return z->scoreOnce && !z->inAir() && z->transform()->localScale().x > 0.9f * ZombieBasket::kFullScale;
  if (auto* pin = dynamic_cast<const ZombieBowling*>(&t)) {
    // An arrow each time the lane is still: the pins already rolling may take the rest.
    for (ZombieBowling* other : FindObjectsOfType<ZombieBowling>())
      if (other->inAir()) return false;
    return !pin->inAir();
  }
  return false;
}

bool MinigameAutoplay::ClearShot() const {
  Camera* cam = Camera::main();
  if (!cam) return false;
  // The shot goes to what the view's centre meets, from the bow, not the eye:
  // both ways must be clear, a little wider than the arrow's sweep.
  auto spared = [](const RaycastHit& hit) {
    auto* first = hit.collider ? hit.collider->GetComponentInParent<MiniGameInteraction>() : nullptr;
    Vector3 unused;
    return first && !Worth(*first, unused);
  };
  RaycastHit hit;
  const Vector3 eye = cam->transform()->position();
  if (!Physics::Raycast(eye, cam->transform()->forward(), hit)) return true;
  if (spared(hit)) return false;
  auto* bow = FindObjectOfType<ShootArrow>();
  if (!bow || !bow->arrowPos) return true;
  const Vector3 from = bow->arrowPos->transform()->position(), to = hit.point;
  const float length = Vec3::Distance(from, to);
  RaycastHit way;
  if (length < 0.1f || !Physics::SphereCast(from, kClearRadius, (to - from) / length, way, length)) return true;
  return !spared(way);
}

bool MinigameAutoplay::FireNow(const MiniGameInteraction& t) {
  auto* f = dynamic_cast<const FlappyZombie*>(&t);
  if (!f) return true;
  // The way through the next column: the zombie's feet must stay above its
  // floor and its head under its lintel. A kick lifts it about 1.8 m, so it
  // is kicked once it sinks to the lower part of the way.
  const float x = f->transform()->position().x;
  float centre = 7, nearest = -1e9f;
  for (FlappyZombieObjects* o : FindObjectsOfType<FlappyZombieObjects>())
    if (!o->hasPased && o->transform()->position().x < x + 1 && o->transform()->position().x > nearest)
      nearest = o->transform()->position().x, centre = o->gapCentre;
  const float y = f->transform()->position().y;
  const float vy = f->rigid ? f->rigid->velocity().y : 0;
  // Two frames: the release and the arrow's way.
  const float soon = y + vy * 2 * Time::deltaTime();
  return vy <= 0 && soon < centre - kFlappyLow;
}

void MinigameAutoplay::Awake() { input_ = &InputSystem::Get(); }

void MinigameAutoplay::Axis(const char* name, float effective) { InjectStickAxis(*input_, name, effective); }

// Both counters go back to zero with the trigger, so the next draw is counted from its start.
void MinigameAutoplay::Release() {
  Axis("Horizontal", 0);
  Axis("Vertical", 0);
  Axis("RT", 0);
  drawn_ = onTarget_ = 0;
}

MiniGameInteraction* MinigameAutoplay::Choose(Vector3& aimPoint) const {
  // Keep the current target while it is worth it; else the one nearest the
  // view's line (falling zombies: the lowest, the one about to be lost).
  Vector3 p;
  // Staying with a target keeps onTarget_ growing; hopping between near-equal ones would restart
  // it each time. The test writes to p, so a target no longer worth it leaves aimPoint alone.
  if (target_ && target_->gameObject()->activeInHierarchy() && Worth(*target_, p)) {
    aimPoint = p;
    return target_.get();
  }
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  const Vector3 from = cam->transform()->position(), forward = cam->transform()->forward();
  MiniGameInteraction* best = nullptr;
  float bestScore = 0;
  for (MiniGameInteraction* t : FindObjectsOfType<MiniGameInteraction>()) {
    if (!Worth(*t, p)) continue;
    // Pins: the nearest, the head of what still stands.
    float score = dynamic_cast<ZombieFalling*>(t)   ? p.y
                  : dynamic_cast<ZombieBowling*>(t) ? Vec3::Distance(p, from)
                                                    : 1 - glm::dot(glm::normalize(p - from), forward);
    // The test for no best yet is needed because bestScore starts at 0, which would shut out every
    // positive score.
    if (!best || score < bestScore) best = t, bestScore = score, aimPoint = p;
  }
  return best;
}

bool MinigameAutoplay::Aim(const Vector3& point, const Vector3& velocity) {
  Camera* cam = Camera::main();
  auto* rig = FindObjectOfType<CameraController>();
  if (!cam || !rig) return false;
  // The view eases after the stick (a smoothing, then the rig's follow): the goal is
  // set that far ahead of a moving point, so the view is on it now.
  const float lag = rig->rotationSmoothTime + (rig->inputSpeed > 0 ? 1 / rig->inputSpeed : 0);
  const Vector3 ahead = velocity * lag;
  const Vector3 goal = point + ahead - cam->transform()->position();
  const Vector3 want = point - cam->transform()->position();
  const Vector3 camForward = cam->transform()->forward(), rigForward = rig->transform()->forward();
  float yawOffset = Wrap180(YawOf(camForward) - YawOf(rigForward));
  float pitchOffset = PitchOf(camForward) - PitchOf(rigForward);
  float dYaw = Wrap180(YawOf(goal) - yawOffset - (rig->startRotation.y + rig->yaw)) + chase * Wrap180(YawOf(want) - YawOf(camForward));
  float dPitch = PitchOf(goal) - pitchOffset - (Wrap180(rig->startRotation.x) + rig->pitch) +
                 chase * (PitchOf(want) - PitchOf(camForward));
  Axis("Horizontal", rig->StickForTurn(gain * dYaw));
  Axis("Vertical", rig->StickForTurn(gain * dPitch));
  const float distance = glm::length(want);
  float tolerance = std::max(0.05f, glm::degrees(std::atan2(aimRadius, distance)));
  float off = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(want), camForward), -1.0f, 1.0f)));
  return off < tolerance;
}

void MinigameAutoplay::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  if (!game) return;
  if (game->win || game->lose || game->pause || !game->canStart) {
    Release();
    return;
  }
  Vector3 point;
  MiniGameInteraction* t = Choose(point);
  if (t != target_.get()) {
    target_ = t;
    havePrev_ = false;
    onTarget_ = 0;
  }
  if (!t) {
    Release();
    return;
  }
  ShootArrow* bow = FindObjectOfType<ShootArrow>();
  Camera* cam = Camera::main();
  // Lead a moving target by its motion over the frames until the arrow
  // arrives; a body in free flight also by its fall.
  Vector3 motion = havePrev_ ? point - prevPoint_ : Vector3(0.0f);
  prevPoint_ = point;
  havePrev_ = true;
  const float dt = std::max(Time::deltaTime(), 1e-4f);
  float flight = cam && bow && bow->shootForce > 0 ? Vec3::Distance(cam->transform()->position(), point) / bow->shootForce : 0;
  float frames = 1 + flight / dt;
  Vector3 lead = point + frames * motion;
  Vector3 velocity = motion / dt;
  if (auto* body = t->GetComponent<Rigidbody>(); body && !body->isKinematic() && body->useGravity()) {
    const float ahead = frames * dt;
    velocity = body->velocity() + Physics::gravity() * ahead;
    lead = point + body->velocity() * ahead + 0.5f * Physics::gravity() * ahead * ahead;
  }
  // Hold the shot while something that must not be hit stands in the way.
  bool onTarget = Aim(lead, velocity) && ClearShot();
  // Once drawn, the bow is held until the moment comes.
  if (drawn_ > 0 && !FireNow(*t)) onTarget = false;
  if (!bow) return;
  if (DrawAndRelease(*input_, drawn_, onTarget_, bow->shootAgain && bow->arrows > 0, onTarget, kSettleFrames, drawFrames))
    shots += 1;
}

}  // namespace wb

namespace wb {

void MinigameAutoplay::FillReport(Json& report) const {
  // Outside a minigame the key is left out of the report, rather than written as 0.
  if (MiniGameManager::instance) report["minigameShots"] = shots;
}

}  // namespace wb
