/*
 * Runs the bow as a per-frame sequence: check the guards, refill the quiver, update the dynamite
 * and the HUD, then draw or shoot. Draw sets canShoot and builds up strength while the control is
 * held; the first frame without it calls Shoot, which spends an arrow, resets the draw and starts
 * Rearm. The level, tutorial, minigame and power-up state all come through ArcheryLinks, and the
 * explote flag there both picks the arrow template and is cleared by the shot.
 */
#include "player/ShootArrow.h"

#include <string>

#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "common/ArcheryLinks.h"
#include "player/Arrow.h"
#include "player/CrossHairAiming.h"
#include "common/Inputs.h"
#include "profile/ProfileRecords.h"

namespace wb {

namespace {

constexpr float kDrawPerFrame = 0.08f;
constexpr float kAimAheadWithoutHit = 300;

}  // namespace

void ShootArrow::Start() {
  links_ = &ArcheryLinks::Get();
  crosshair = GameObject::FindWithTag("Crosshair");
  cross_.clear();
  if (crosshair)
    for (CrossHairAiming* piece : crosshair->GetComponentsInChildren<CrossHairAiming>(true)) cross_.emplace_back(piece);
  // In a level this replaces the scene's quiver: 20 base arrows and 8 zombies give 20 + 8 / 4 =
  // 22.
  if (LevelLink* level = ArcheryLinks::Level()) arrows = arrowOverlimit + level->zombieAmount / 4;
  if (dinamite) {
    fuse_ = dinamite->GetComponent<AudioSource>();
    if (fuse_) fuse_->mute = !ArcheryLinks::sound();
    dinamite->SetActive(false);
  }
  if (globe) globe->SetActive(links_->showGlobe());
}

// True while something else owns the input: a tutorial step that forbids shooting, a stopped or
// covered level, the power-up window, or a minigame that is paused, not started or over. Update
// then skips everything, so the refill timer stands still too.
bool ShootArrow::Guarded() const {
  if (links_->tutorial && !links_->tutorial->canshoot) return true;
  // The level guards on its own: a click or a press meant for one of its windows never draws.
  if (const LevelLink* level = ArcheryLinks::Level()) {
    if (Time::timeScale() == 0 || level->wCanvas || level->pause || level->windowUp) return true;
    if (links_->powerUps && links_->powerUps->windowActive) return true;
  }
  if (const MiniGameLink* m = links_->minigame) {
    if (m->pause || !m->canStart || m->win || m->lose) return true;
  }
  return false;
}

void ShootArrow::Update() {
  const bool held = shootInput || (Inputs::instance && Inputs::instance->Shoot());
  if (Guarded()) {
    waitRelease_ = true;  // a press landing as the window closes counts as the window's too
    return;
  }
  Refill();
  ShowDinamite();
  ShowHud();

  // The press that closed a window (A on CONTINUE) is let go before the bow answers again.
  if (waitRelease_) {
    // Stays set for as long as the control is held, and the frame that sees it released still
    // returns, so a new draw starts one frame later at the earliest.
    waitRelease_ = held;
    isAiming = false;
    return;
  }
  isAiming = held;
  if (links_->tutorial && isAiming && links_->tutorial->onAiming) links_->tutorial->onAiming();
  if (shootAgain && arrows > 0 && arrow) arrow->SetActive(true);

  if (!isAiming) {
    // With the control let go before Rearm has finished, canShoot waits and the shot follows once
    // shootAgain is true.
    if (canShoot && shootAgain) Shoot();
  } else if (arrows > 0) {
    Draw();
  }
  _shootForce = std::min(shootForce, shootStrenght * shootForce);
  for (auto& piece : cross_)
    if (piece) piece->aiming = isAiming;
}

void ShootArrow::Refill() {
  if (canRecharge) timeIndex += Time::deltaTime();
  if (timeIndex >= timeToRecharge) {
    // Time beyond the interval is dropped, not carried into the next arrow.
    timeIndex = 0;
    if (canRecharge) arrows += 1;
  }
}

void ShootArrow::ShowDinamite() {
  if (fuse_) fuse_->mute = !ArcheryLinks::sound();
  if (!dinamite || !links_->powerUps) return;
  dinamite->SetActive(links_->powerUps->explote);
  if (fuse_ && dinamite->activeSelf() && !fuse_->isPlaying()) fuse_->Play();
}

void ShootArrow::ShowHud() {
  if (arrowText && shownArrows_ != arrows) {
    arrowText->text = std::to_string(arrows);
    shownArrows_ = arrows;
  }
  if (arrowTimer) arrowTimer->fillAmount = timeIndex / timeToRecharge;
}

void ShootArrow::Draw() {
  canShoot = true;
  shootStrenght += kDrawPerFrame;
  if (arrow) arrow->SetActive(true);
  // _shootForce is worked out after Draw in Update, so it is still 0 in the first frame of a draw
  // and the pull sound starts once per draw.
  if (_shootForce == 0 && sounds && !pullOfBow.empty()) {
    sounds->clip = pullOfBow[Random::Range(0, static_cast<int>(pullOfBow.size()))];
    sounds->pitch = 2;
    if (ArcheryLinks::sound()) sounds->Play();
  }
  if (anim) anim->Play("bowPull");
}

// The armed arrow prefers the template in the profile's power-up entry and falls back to the bow's
// own. Shoot must call this before it clears explote.
const Template& ShootArrow::NextTemplate() const {
  if (!links_->powerUps || !links_->powerUps->explote) return arrowTemplate;
  if (const PowerUps_Manager* power = ArcheryLinks::explosiveArrow(); power && power->summon) return power->summon;
  return explosiveArrowTemplate;
}

void ShootArrow::Shoot() {
  shootAgain = false;
  const Template& tmpl = NextTemplate();
  if (!tmpl || !arrowPos) {
    Log::Once("ShootArrow.template", "bow has no arrow template or start point; the shot is lost");
  } else {
    GameObject* shot = Instantiate(tmpl, arrowPos->transform()->position(), arrowPos->transform()->rotation());
    // The arrow gets the full shootForce however short the draw was; _shootForce does not reach
    // it.
    if (auto* a = shot->GetComponent<Arrow>()) a->Init(GetPoint(), shootForce, arrowPos);
  }
  if (sounds) {
    sounds->Stop();
    if (!shoots.empty()) {
      const AudioClipPtr& clip = shoots[Random::Range(0, static_cast<int>(shoots.size()))];
      sounds->pitch = 1;
      if (ArcheryLinks::sound()) sounds->PlayOneShot(clip);
    }
  }
  // Spent even when no arrow could be created, and the bow re-arms as usual.
  arrows -= 1;
  if (arrow) arrow->SetActive(false);
  if (anim) anim->Play("none");
  canShoot = false;
  shootStrenght = 0;
  StartCoroutine(Rearm());
  // Also the signal for PowerUpCanvas to remove the dynamite indicator.
  if (links_->powerUps) links_->powerUps->explote = false;
}

Routine ShootArrow::Rearm() {
  co_await WaitForSeconds(shootDealy);
  shootAgain = true;
}

Vector3 ShootArrow::GetPoint() const {
  Camera* cam = Camera::main();
  if (!cam) {
    Log::Once("ShootArrow.camera", "no main camera; arrows aim straight ahead of the bow");
    return arrowPos ? arrowPos->transform()->position() + kAimAheadWithoutHit * arrowPos->transform()->forward()
                    : transform()->position();
  }
  Vector3 origin = cam->transform()->position(), forward = cam->transform()->forward();
  RaycastHit hit;
  if (Physics::Raycast(origin, forward, hit)) return hit.point;
  return origin + kAimAheadWithoutHit * forward;
}

}  // namespace wb
