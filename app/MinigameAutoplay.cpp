/*
 * Plays the minigames with the stick axes and the "RT" trigger, one decision per frame while a
 * MiniGameManager exists. Update asks Choose for a target, leads its motion, lets Aim turn the
 * view, then holds or lets go of the trigger. Worth holds the rules of each minigame: which
 * objects deserve an arrow right now, and where to hit them. The target, its last position and the
 * two frame counters carry over between frames, so a shot takes shape over several updates.
 */
#include "app/MinigameAutoplay.h"

#include <algorithm>
#include <cmath>

#include "app/BotInput.h"
#include "minigames/BallonMinigame.h"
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

// Fills aim even when the answer is false, so use it only on true. A type with no rule here is
// never shot at.
bool MinigameAutoplay::Worth(const MiniGameInteraction& t, Vector3& aim) {
  aim = CentreOf(t);
  // A balloon counts only between heights 1 and 16, both excluded.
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
  if (auto* f = dynamic_cast<const FlappyZombie*>(&t)) {
    // A kick when it sinks below the way through the next obstacle.
    const float x = f->transform()->position().x;
    // Looks for the closest obstacle at a smaller x that hasn't been passed, and takes its gap
    // height; with none ahead the height is 7. For a zombie at x 0 and obstacles at -4 (gap 9) and
    // -10 (gap 5), want becomes 9, and the kick is due below 8.5.
    float want = 7, nearest = -1e9f;
    for (FlappyZombieObjects* o : FindObjectsOfType<FlappyZombieObjects>())
      if (!o->hasPased && o->transform()->position().x < x && o->transform()->position().x > nearest)
        nearest = o->transform()->position().x, want = o->gapCentre;
    // Early: the aim and the draw take a few frames.
    const bool sinking = !f->rigid || f->rigid->velocity().y <= 0;
    return !f->ended() && sinking && f->transform()->position().y < want - 0.5f;
  }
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

bool MinigameAutoplay::Aim(const Vector3& point) {
  Camera* cam = Camera::main();
  auto* rig = FindObjectOfType<CameraController>();
  if (!cam || !rig) return false;
  const Vector3 want = point - cam->transform()->position();
  const Vector3 camForward = cam->transform()->forward(), rigForward = rig->transform()->forward();
  float yawOffset = Wrap180(YawOf(camForward) - YawOf(rigForward));
  float pitchOffset = PitchOf(camForward) - PitchOf(rigForward);
  // The turn is measured from the angle the rig has been told to reach, not from where it points
  // now, so a turn under way isn't asked for twice. With the camera at 12, the rig at 10, its
  // command at 20 and the target at 30, the rig should go to 28: 8 more, plus chase times the
  // view's own miss of 18.
  float dYaw = Wrap180(YawOf(want) - yawOffset - (rig->startRotation.y + rig->yaw)) + chase * Wrap180(YawOf(want) - YawOf(camForward));
  float dPitch = PitchOf(want) - pitchOffset - (Wrap180(rig->startRotation.x) + rig->pitch) +
                 chase * (PitchOf(want) - PitchOf(camForward));
  Axis("Horizontal", rig->StickForTurn(gain * dYaw));
  Axis("Vertical", rig->StickForTurn(gain * dPitch));
  const float distance = glm::length(want);
  // The allowed error shrinks with distance, down to a floor of 0.05 degrees: a radius of 0.1 at
  // 20 units would allow about 0.29.
  float tolerance = std::max(0.05f, glm::degrees(std::atan2(aimRadius, distance)));
  // Rounding can push the dot product just past 1, where acos gives NaN and the comparison below
  // would fail on a perfect aim.
  float off = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(want), camForward), -1.0f, 1.0f)));
  return off < tolerance;
}

void MinigameAutoplay::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  // Leaves the axes untouched: outside the minigames Autoplay drives the same ones, and a release
  // here could overwrite its input.
  if (!game) return;
  if (game->win || game->lose || game->pause || !game->canStart) {
    Release();
    return;
  }
  Vector3 point;
  MiniGameInteraction* t = Choose(point);
  // The old position belongs to another object, and the jump between the two would pass for
  // motion. drawn_ is kept, so a shot already being held carries over to the new target.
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
  // Lead a moving target by its motion over the frames until the arrow arrives.
  Vector3 motion = havePrev_ ? point - prevPoint_ : Vector3(0.0f);
  prevPoint_ = point;
  havePrev_ = true;
  float flight = cam && bow && bow->shootForce > 0 ? Vec3::Distance(cam->transform()->position(), point) / bow->shootForce : 0;
  // One frame for the release plus the flight, taking shootForce as units per second: 30 units at
  // 60 take 0.5 s, so 31 frames at 1/60 s. The lower bound avoids dividing by zero when no time
  // has passed.
  float frames = 1 + flight / std::max(Time::deltaTime(), 1e-4f);
  bool onTarget = Aim(point + frames * motion);
  onTarget_ = onTarget ? onTarget_ + 1 : 0;
  // Without a bow the view still follows the target, but nothing is drawn.
  if (!bow) return;
  // These conditions guard only the start of a draw, after two frames on target in a row. Once
  // drawn_ is above 0, losing the aim no longer drops the trigger.
  if (drawn_ == 0 && (!bow->shootAgain || bow->arrows <= 0 || onTarget_ < 2)) {
    Axis("RT", 0);
    return;
  }
  // The trigger stays down for at least drawFrames frames and then for as long as the aim is off,
  // so the release waits for a good aim.
  if (drawn_ < drawFrames || !onTarget) {
    Axis("RT", 1);
    drawn_ += 1;
    return;
  }
  // Letting go is the shot. Clearing both counters makes the next one wait again for a ready bow
  // and a settled aim.
  Axis("RT", 0);
  drawn_ = 0;
  onTarget_ = 0;
  shots += 1;
}

}  // namespace wb

namespace wb {

void MinigameAutoplay::FillReport(Json& report) const {
  // Outside a minigame the key is left out of the report, rather than written as 0.
  if (MiniGameManager::instance) report["minigameShots"] = shots;
}

}  // namespace wb
