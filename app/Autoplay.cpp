#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "app/BotInput.h"
#include "app/MinigameAutoplay.h"
#include "app/TutorialAutoplay.h"
#include "characters/BallonController.h"
#include "characters/Obstacle.h"
#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "level/WinManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "player/CameraController.h"
#include "player/ShootArrow.h"
#include "platform/ui/UiTestDriver.h"
#include "powerups/PowerUps.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {

constexpr std::size_t kFrameLog = 1 << 16;

float Wrap180(float degrees) {
  float d = std::fmod(degrees + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

float YawOf(const Vector3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
// Positive looks down, as the rig counts it.
float PitchOf(const Vector3& d) { return -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))); }

float Percentile(std::vector<float> v, float p) {
  if (v.empty()) return 0;
  auto k = static_cast<std::size_t>(p * static_cast<float>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

}  // namespace

Autoplay* Autoplay::Install() {
  GameObject* go = GameObject::Create("Autoplay");
  DontDestroyOnLoad(go);
  go->AddComponent<MinigameAutoplay>();  // its hand in the minigames
  go->AddComponent<TutorialAutoplay>();  // and in the tutorial, over that hand
  return go->AddComponent<Autoplay>();
}

void Autoplay::Awake() {
  input_ = &InputSystem::Get();
  frameMs_.reserve(kFrameLog);
}

void Autoplay::TimeFrame() {
  // The step before this one, whole: this one is still running.
  if (Engine::Current().frameCount() > 0 && frameMs_.size() < kFrameLog)
    frameMs_.push_back(Engine::Current().lastSimulationMs());
}

void Autoplay::Axis(const char* name, float effective) { InjectStickAxis(*input_, name, effective); }

void Autoplay::Release() {
  Axis("Horizontal", 0);
  Axis("Vertical", 0);
  Axis("RT", 0);
  Axis("LT", 0);
  drawn_ = onTarget_ = 0;
}

Vector3 Autoplay::HeadOf(const ZombieController& z) const {
  if (!z.head) return z.transform()->position() + Vector3(0, 1.6f, 0);
  // The skull sits off the bone's origin, and the bone tilts as the zombie strikes.
  Transform* bone = z.head->transform();
  if (auto* skull = z.head->GetComponent<SphereCollider>()) return bone->TransformPoint(skull->center());
  return bone->position();
}

ZombieController* Autoplay::ChooseTarget(LevelManager& level) const {
  // Threat: nearness to the princess, a zombie at work on a barrier counting
  // as that much nearer.
  const Vector3 home = princess_ ? princess_->transform()->position() : Vector3(0.0f);
  ZombieController* best = nullptr;
  float bestScore = 0;
  for (const Ref<GameObject>& go : level.totalZombies) {
    if (!go || !go->activeInHierarchy()) continue;
    auto* z = go->GetComponent<ZombieController>();
    if (!z || z->dead || Blocked(go) || Spared(level, *z)) continue;
    float score = Vec3::Distance(go->transform()->position(), home);
    if (z->isHitting && z->obstacle) score -= config.workingBonus;
    if (z == target.get()) score -= 5;  // keep the current target unless another is clearly worse
    if (!best || score < bestScore) {
      best = z;
      bestScore = score;
    }
  }
  return best;
}

bool Autoplay::Aim(CameraController& rig, const Vector3& point, float radius) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  const Vector3 from = cam->transform()->position();
  const Vector3 want = point - from;
  const Vector3 camForward = cam->transform()->forward();
  const Vector3 rigForward = rig.transform()->forward();
  // The camera sits turned inside the rig; aim the rig so the camera looks at the point.
  float yawOffset = Wrap180(YawOf(camForward) - YawOf(rigForward));
  float pitchOffset = PitchOf(camForward) - PitchOf(rigForward);
  float rigYaw = Wrap180(YawOf(want) - yawOffset);
  float rigPitch = PitchOf(want) - pitchOffset;
  float commandedYaw = rig.startRotation.y + rig.yaw;
  float commandedPitch = Wrap180(rig.startRotation.x) + rig.pitch;
  // The rig eases toward what it is told, so on a moving target the view
  // trails; asking for part of the view's own miss as well makes up for it.
  float dYaw = Wrap180(rigYaw - commandedYaw) + config.chase * Wrap180(YawOf(want) - YawOf(camForward));
  float dPitch = rigPitch - commandedPitch + config.chase * (PitchOf(want) - PitchOf(camForward));
  Axis("Horizontal", rig.StickForTurn(config.gain * dYaw));
  // The rig adds the read vertical value to its pitch through an inverted stick.
  Axis("Vertical", rig.StickForTurn(config.gain * dPitch));

  const float distance = glm::length(want);
  float tolerance = std::max(config.minAimDegrees, glm::degrees(std::atan2(radius, distance)));
  float off = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(want), camForward), -1.0f, 1.0f)));
  Axis("LT", distance > config.zoomBeyond ? 1.0f : 0.0f);
  return off < tolerance && distance < config.maxRange;
}

bool Autoplay::Blocked(const GameObject* aim) const {
  for (const auto& [who, until] : blocked_)
    if (who.get() == aim && until > Time::time()) return true;
  return false;
}

bool Autoplay::Threatens(const ZombieController& z) const {
  if (z.isHitting || z.humanTarget || z.doorIsBroken || z.theBeauty) return true;
  const Vector3 home = princess_ ? princess_->transform()->position() : Vector3(0.0f);
  return Vec3::Distance(z.transform()->position(), home) < config.threatRange;
}

// The nearest balloon still rising in range; the list is looked for every few frames.
BallonController* Autoplay::ChooseBalloon() {
  if (--balloonScan_ <= 0) {
    balloonScan_ = config.balloonScanEvery;
    balloons_.clear();
    for (BallonController* b : FindObjectsOfType<BallonController>()) balloons_.emplace_back(b);
  }
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  const Vector3 from = cam->transform()->position();
  BallonController* best = nullptr;
  float bestDistance = config.balloonRange;
  for (const Ref<BallonController>& b : balloons_) {
    if (!b || b->popped || !b->gameObject()->activeInHierarchy() || Blocked(b->gameObject())) continue;
    const float d = Vec3::Distance(b->transform()->position(), from);
    if (d < bestDistance) {
      best = b;
      bestDistance = d;
    }
  }
  return best;
}

bool Autoplay::InSight(const BallonController& b) const {
  Camera* cam = Camera::main();
  if (!cam) return false;
  RaycastHit hit;
  if (!Physics::Raycast(cam->transform()->position(), cam->transform()->forward(), hit) || !hit.collider) return false;
  return hit.collider->GetComponentInParent<BallonController>() == &b;
}

bool Autoplay::InSight(const ZombieController& z) const {
  Camera* cam = Camera::main();
  if (!cam) return false;
  RaycastHit hit;
  if (!Physics::Raycast(cam->transform()->position(), cam->transform()->forward(), hit) || !hit.collider) return false;
  // Any live zombie in the way is as good a shot.
  auto* first = hit.collider->GetComponentInParent<ZombieController>();
  return first && !first->dead && (first == &z || first->gameObject()->activeInHierarchy());
}

bool Autoplay::Spared(const LevelManager& level, const ZombieController& z) const {
  if (!config.spareTheDoor || !level.door || level.door->health <= 0) return false;
  return z.isADoorZombie;
}

void Autoplay::Update() {
  TimeFrame();
  std::erase_if(blocked_, [](const auto& b) { return !b.first || b.second <= Time::time(); });
  LevelManager* level = LevelManager::instance;
  if (!level && MiniGameManager::instance) return;  // the minigame hand plays there
  if (!level || level->win || level->lose) {
    if (level && endedAtFrame_ < 0) endedAtFrame_ = Engine::Current().frameCount();
    Release();
    return;
  }
  // The start shop: Escape closes it, as a player would.
  bool shopUp = !level->windows.empty() && level->windows.front() && level->windows.front()->name() == "Shop";
  if (escapeDown_ || shopUp) {
    input_->InjectKey(KeyCode::Escape, !escapeDown_);
    escapeDown_ = !escapeDown_;
    Release();
    return;
  }
  if (level->pause || level->wCanvas) {
    Release();
    return;
  }
  if (level_.get() != level) {
    // A new level: find its rig and princess once.
    level_ = level;
    playTime_ = 0;
    doorFellAt_ = -1;
    endedAtFrame_ = doorFellAtFrame_ = -1;
    powerTried_ = powerStep_ = 0;
    nextPowerAt_ = 20;
    rig_ = FindObjectOfType<CameraController>();
    princess_ = GameObject::FindWithTag("Princes");
  }
  playTime_ += Time::deltaTime();
  if (config.usePowerUps && PowerUpTurn(*level)) return;
  if (doorFellAt_ < 0 && level->door && level->door->health <= 0) {
    doorFellAt_ = playTime_;
    doorFellAtFrame_ = Engine::Current().frameCount();
  }
  CameraController* rig = rig_;
  ShootArrow* bow = level->bow;
  if (!rig || !bow) {
    Release();
    return;
  }
  ZombieController* z = ChooseTarget(*level);
  // Nothing pressing: a balloon is worth its arrows.
  BallonController* b = z && Threatens(*z) ? nullptr : ChooseBalloon();
  if (b) z = nullptr;
  GameObject* aimAt = b ? b->gameObject() : z ? z->gameObject() : nullptr;
  if (aimAt != aimedAt_.get()) {
    aimedAt_ = aimAt;
    target = z;
    onTarget_ = 0;
    havePrevHead_ = false;
  }
  if (!aimAt) {
    Axis("Horizontal", 0);
    Axis("Vertical", 0);
    Axis("RT", 0);
    drawn_ = 0;
    return;
  }
  // Lead the head by its motion over the frames until the arrow arrives.
  const Vector3 head = b ? b->transform()->position() : HeadOf(*z);
  Vector3 motion = havePrevHead_ ? head - prevHead_ : Vector3(0.0f);
  prevHead_ = head;
  havePrevHead_ = true;
  Camera* cam = Camera::main();
  float flight = cam && bow->shootForce > 0 ? Vec3::Distance(cam->transform()->position(), head) / bow->shootForce : 0.0f;
  float framesAhead = config.releaseLagFrames + flight / std::max(Time::deltaTime(), 1e-4f);
  Vector3 aim = head + framesAhead * motion;
  // Right under the wall the steep shot finds the chest more surely than the head.
  if (z && cam && Vec3::Distance(cam->transform()->position(), head) < config.closeRange) aim.y -= config.chestDrop;
  bool onTarget = Aim(*rig, aim, b ? config.balloonRadius : config.headRadius);
  if (onTarget && !(b ? InSight(*b) : InSight(*z))) {
    // Something stands between the view and the head: try another for a while.
    blocked_.emplace_back(aimAt, Time::time() + config.blockedFor);
    target = nullptr;
    aimedAt_ = nullptr;
    Release();
    return;
  }
  // Draw while ready; release once drawn and still on the head.
  const bool ready = bow->shootAgain && bow->arrows > 0;
  if (DrawAndRelease(*input_, drawn_, onTarget_, ready, onTarget, config.settleFrames, config.drawFrames)) shots += 1;
}

// P opens the window, as a player's key does; once the level has paused, a
// click on the power-up's button. A power-up not owned is passed over.
bool Autoplay::PowerUpTurn(const LevelManager& level) {
  PowerUps* manager = PowerUps::instance;
  Game_Manager* profile = Game_Manager::instance;
  if (!manager || !profile) return false;
  switch (powerStep_) {
    case 0: {
      if (playTime_ < nextPowerAt_ || !level.windows.empty()) return false;
      while (powerTried_ < PowerUps::kCount && PowerUps::Entry(powerTried_)->amount <= 0) ++powerTried_;
      if (powerTried_ >= PowerUps::kCount) return false;
      Release();
      input_->InjectKey(KeyCode::P, true);
      powerStep_ = 1;
      return true;
    }
    case 1:
      input_->InjectKey(KeyCode::P, false);
      powerStep_ = 2;
      return true;
    case 2:
      if (Time::timeScale() != 0) return true;  // the window grows, then the level stops
      powerStep_ = 3;
      return true;
    case 3: {
      Vector2 at;
      ui::UiTestDriver ui(Engine::Current());
      if (!manager->windowActive || !ui.CentreOf(std::to_string(powerTried_), at)) {
        powerStep_ = 0;  // the window went: try again later
        nextPowerAt_ = playTime_ + config.powerUpEvery;
        return false;
      }
      input_->InjectMouseButton(0, true, at);
      clickAt_ = at;
      powerStep_ = 4;
      return true;
    }
    default:
      input_->InjectMouseButton(0, false, clickAt_);
      powerStep_ = 0;
      ++powerTried_;
      nextPowerAt_ = playTime_ + config.powerUpEvery;
      return true;
  }
}

void Autoplay::FillReport(Json& report) const {
  report["autoplayShots"] = shots;
  if (const PowerUps* manager = PowerUps::instance) {
    Json used = Json::array();
    for (int n : manager->used) used.push_back(n);
    report["powerUpsUsed"] = used;
  }
  report["mainDoorFellAt"] = doorFellAt_;  // seconds of play; -1: it stood
  // Frames let a tool stop a run just after the moment; -1: it did not come.
  report["mainDoorFellAtFrame"] = doorFellAtFrame_;
  report["levelEndedAtFrame"] = endedAtFrame_;
  report["frameMsMedian"] = Percentile(frameMs_, 0.5f);
  report["frameMsP99"] = Percentile(frameMs_, 0.99f);
  if (!WinManager::instance)
    if (const LevelManager* level = LevelManager::instance) WinManager::FillLevelReport(*level, report);
}

}  // namespace wb
