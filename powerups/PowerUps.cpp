/*
 * Manages the level's power-ups: it prepares their scene objects, opens and closes their window
 * with its pause, and carries out each use. Start caches the holders and allies and copies scene
 * overrides into the profile, whose entries hold the counts, durations and in-use flags that the
 * rest reads through Entry. Update then handles the window requests, the gravity music and the
 * glow. A button's use reaches ActivatePowerup, which runs one use function and schedules the
 * closing. Every use spends its unit through Take; those that last also set inUse and hand an
 * indicator the duration.
 */
#include "powerups/PowerUps.h"

#include <cmath>
#include <limits>

#include "characters/ZombieController.h"
#include "common/Inputs.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "powerups/ArcherPowerUp.h"
#include "powerups/NinjaPowerUp.h"
#include "powerups/PowerUpButton.h"
#include "powerups/PowerUpCanvas.h"
#include "profile/Game_Manager.h"

namespace wb {

Ref<PowerUps> PowerUps::instance;

namespace {

bool SoundOn(const LevelLink* level) { return !level || !level->muteSound; }

}  // namespace

// The pointer leads into the profile's own list, so writes through it change the profile. A
// missing profile or an index outside the list gives null, which callers must check.
PowerUps_Manager* PowerUps::Entry(int i) {
  Game_Manager* profile = Game_Manager::instance;
  if (!profile || i < 0 || i >= static_cast<int>(profile->powerUps.size())) return nullptr;
  return &profile->powerUps[static_cast<std::size_t>(i)];
}

void PowerUps::Awake() {
  instance = this;
  ArcheryLinks::Get().powerUps = this;
}

void PowerUps::OnDestroy() {
  // Clears the link only if it still points here, so a newer manager that has already registered
  // is kept.
  if (instance.get() == this) instance = nullptr;
  if (ArcheryLinks::Get().powerUps == this) ArcheryLinks::Get().powerUps = nullptr;
}

// Level start: the holders, the allies switched off, the gravity music made
// and the in-use flags cleared (the profile outlives a level cut short).
void PowerUps::Start() {
  source_ = GetComponent<AudioSource>();
  if (!powerUpsHolder) powerUpsHolder = GameObject::FindWithTag("PowerUpsHolder");
  if (!shineHolder) shineHolder = GameObject::FindWithTag("Shine");
  if (!theBeauty) theBeauty = GameObject::FindWithTag("TheBeauty");
  if (theBeauty) theBeauty->SetActive(false);
  archerPos.clear();
  for (GameObject* a : GameObject::FindGameObjectsWithTag("TheArchers")) {
    archerPos.emplace_back(a);
    a->SetActive(false);
  }
  if (gravityMusicTemplate) {
    gravityMusic = Instantiate(gravityMusicTemplate, transform()->position(), Quat::identity);
    gravitySource_ = gravityMusic->GetComponent<AudioSource>();
  }
  PowerUps_Manager* gravity = Entry(kGravity);
  // The clip's length becomes the duration, so the indicator runs as long as the music.
  if (gravity && gravitySource_ && gravitySource_->clip) gravity->timeLife = gravitySource_->clip->length();
  if (Game_Manager* profile = Game_Manager::instance) {
    if (gravitySource_) gravitySource_->mute = !profile->music;
    for (PowerUps_Manager& p : profile->powerUps) p.inUse = false;
    for (int i = 0; i < kCount && i < static_cast<int>(profile->powerUps.size()); ++i) {
      PowerUps_Manager& p = profile->powerUps[static_cast<std::size_t>(i)];
      // Only filled slots override the profile; an empty one leaves the profile's own summon or
      // sound.
      if (summons[static_cast<std::size_t>(i)]) p.summon = summons[static_cast<std::size_t>(i)];
      if (sounds[static_cast<std::size_t>(i)]) p.sound = sounds[static_cast<std::size_t>(i)];
    }
  }
  if (LevelLink* level = ArcheryLinks::Level()) level->gravityMusic = gravitySource_;
  // The window's set-up: every button reads its entry once.
  if (powerUpsWindows)
    for (PowerUpButton* b : powerUpsWindows->GetComponentsInChildren<PowerUpButton>(true)) b->Init();
  SyncWindow();
}

void PowerUps::SyncWindow() { windowActive = powerUpsWindows && powerUpsWindows->activeSelf(); }

void PowerUps::Update() {
  SyncWindow();
  // 1. Test switches.
  if (std::exchange(testFlecha, false)) ExplosiveArrow();
  // std::exchange reads a switch and clears it in one step, so setting it acts once.
  if (std::exchange(testNinja, false)) Ninja();
  if (std::exchange(testAmmo, false)) Ammo();
  if (std::exchange(testStop, false)) Gravity();
  if (std::exchange(testBeauty, false)) TheBeauty();
  if (std::exchange(testArcher, false)) Archers();
  if (std::exchange(openWindow, false)) OpenWindow();

  LevelLink* level = ArcheryLinks::Level();
  Inputs* in = Inputs::instance;
  // 2. Cancel ends the window's pause (the level takes the window off its stack).
  if (in && in->Cancel() && windowActive) CloseWindos();
  // 3. The power-up request: the controller's Y held, or the keyboard's binding.
  const bool asked = (in && in->PowerUps()) || Input::GetButtonDown("PowerUps");
  if (asked && !windowActive && level && !level->pause && !level->win && !level->lose && !level->wCanvas) OpenWindow();
  // 4. The gravity music follows the level's music and its fades.
  if (level) FollowMusic(*level);
  // 5. The glow after the ammunition waits until no level window is open.
  if (shine && (!windowsHolder || !windowsHolder->activeSelf())) {
    if (glow && shineHolder) {
      Transform* at = shineHolder->transform();
      Instantiate(glow, at->position(), at->rotation(), at);
    }
    // Cleared even when there is no glow to make, so the request does not linger.
    shine = false;
  }
  // 6. The buttons act again once no level window is open.
  if (level && level->windows.empty()) canBuy = true;
}

// Catches a window opened or closed by other components after this frame's Update.
void PowerUps::LateUpdate() { SyncWindow(); }

void PowerUps::FollowMusic(LevelLink& level) {
  if (!gravitySource_) return;
  if (Game_Manager* profile = Game_Manager::instance) gravitySource_->mute = !profile->music;
  AudioSource* normal = level.musicSouurce.get();
  AudioSource* tension = level.musicTension.get();
  // Takes the louder of the two tracks: at 0.2 and 0.7 the gravity music plays at 0.7. With a
  // single track it copies that one's volume.
  if (normal && tension)
    gravitySource_->volume = normal->volume >= tension->volume ? normal->volume : tension->volume;
  else if (normal || tension)
    gravitySource_->volume = (normal ? normal : tension)->volume;
}

// --- the window ------------------------------------------------------------

void PowerUps::OpenWindow() {
  LevelLink* level = ArcheryLinks::Level();
  if (!level || !powerUpsWindows) {
    Log::Once("PowerUps.window", "no level or no power-up window; the window stays shut");
    return;
  }
  // Starts from zero size; StopTime holds the pause back until the holder has grown to full scale.
  if (windowsHolder) windowsHolder->transform()->SetLocalScale(Vector3(0.0f));
  level->OpenWindow(powerUpsWindows);
  SyncWindow();
  // An earlier pause still pending is dropped first, so two never run side by side.
  StopPause();
  pauseRoutine_ = StartCoroutine(StopTime());
}

Routine PowerUps::StopTime() {
  auto grown = [this] {
    if (!windowsHolder) return true;
    const Vector3 d = windowsHolder->transform()->localScale() - Vector3(1.0f);
    // Squared distance from full scale: 0.99 on every axis gives 0.0003, still growing; the limit
    // means within 0.00001.
    return glm::dot(d, d) < 1e-10f;
  };
  while (!grown()) {
    if (LevelLink* level = ArcheryLinks::Level()) level->_PauseMusic();
    co_await NextFrame();
  }
  co_await WaitForSeconds(pauseSettle);
  if (Time::timeScale() != 0) Time::SetTimeScale(0);
  if (LevelLink* level = ArcheryLinks::Level()) level->PauseMusic();
  // Marks the routine as finished, so StopPause has nothing to stop.
  pauseRoutine_ = 0;
}

void PowerUps::StopPause() {
  if (pauseRoutine_) StopCoroutine(pauseRoutine_);
  pauseRoutine_ = 0;
}

void PowerUps::CloseWindos() {
  LevelLink* level = ArcheryLinks::Level();
  // With another window on top the pause must stay, so nothing is undone.
  if (level && level->windows.size() >= 2) return;  // the shop lies above
  // Stops a pause not yet reached; otherwise StopTime could set the time scale to 0 after it is
  // restored below.
  StopPause();
  if (windowsHolder) windowsHolder->transform()->SetLocalScale(Vector3(0.0f));
  if (level) level->ResumeMusic();
  Time::SetTimeScale(1);
}

void PowerUps::CloseFinally() {
  if (LevelLink* level = ArcheryLinks::Level(); level && powerUpsWindows) level->CloseWindow(powerUpsWindows);
  SyncWindow();
}

void PowerUps::OpenShop(GameObject* button) {
  LevelLink* level = ArcheryLinks::Level();
  if (!level || !shop) {
    Log::Once("PowerUps.shop", "no level shop window; a short purchase opens nothing");
    return;
  }
  level->OpenWindow(shop);
  level->SaveButton(button);
}

// --- the uses --------------------------------------------------------------

void PowerUps::ActivatePowerup(int i) {
  switch (i) {
    case kNinja: Ninja(); break;
    case kExplosiveArrow: ExplosiveArrow(); break;
    case kAmmo: Ammo(); break;
    case kGravity: Gravity(); break;
    case kTheBeauty: TheBeauty(); break;
    case kArchers: Archers(); break;
    default: break;
  }
  // Time runs again at once, for an unknown index too; the rest of the closing follows after
  // closeDelay.
  Time::SetTimeScale(1);
  Invoke(&PowerUps::CloseWindos, closeDelay);
  Invoke(&PowerUps::CloseFinally, closeDelay);
}

bool PowerUps::Take(int i) {
  PowerUps_Manager* p = Entry(i);
  if (!p || p->amount <= 0) return false;
  // Entry has returned a record, so the profile instance is known to exist.
  Game_Manager::instance->AddPowerUps(static_cast<std::size_t>(i), -1);
  used[i] += 1;
  Log::Debug("power-up {} used at frame {}", i, Engine::Current().frameCount());
  return true;
}

void PowerUps::PlayMusic(const AudioClipPtr& clip) {
  if (!source_ || !clip || !SoundOn(ArcheryLinks::Level())) return;
  source_->PlayOneShot(clip);
}

// The ally uses need their ally in the scene: without it they take nothing.
void PowerUps::Ninja() {
  PowerUps_Manager* p = Entry(kNinja);
  // The count is checked here because the ninja is made before Take is called.
  if (!p || !p->summon || p->amount <= 0) return;
  Transform* at = ninjaPosition ? ninjaPosition->transform() : transform();
  GameObject* ninja = Instantiate(p->summon, at->position(), at->rotation());
  if (auto* n = ninja->GetComponent<NinjaPowerUp>()) {
    n->canStart = true;
    n->lifeTime = p->timeLife;
  }
  Take(kNinja);
  p->inUse = true;
  PlayMusic(p->sound);
  Indicator(kNinja, p->timeLife, false);
}

void PowerUps::ExplosiveArrow() {
  PowerUps_Manager* p = Entry(kExplosiveArrow);
  // Take comes last: an arrow already armed ends the test before a unit is spent.
  if (!p || explote || !Take(kExplosiveArrow)) return;
  explote = true;
  p->inUse = true;
  PlayMusic(p->sound);
  Indicator(kExplosiveArrow, std::numeric_limits<float>::infinity(), true);
}

void PowerUps::Ammo() {
  PowerUps_Manager* p = Entry(kAmmo);
  if (!p || !Take(kAmmo)) return;
  // The arrow count rides in timeLife, truncated toward zero (10.9 gives 10).
  if (LevelLink* level = ArcheryLinks::Level()) level->SetAmmo(static_cast<int>(std::trunc(p->timeLife)));
  shine = true;
  PlayMusic(p->sound);
}

void PowerUps::Gravity() {
  PowerUps_Manager* p = Entry(kGravity);
  if (!p || p->amount <= 0) return;
  if (LevelLink* level = ArcheryLinks::Level()) {
    for (const Ref<GameObject>& z : level->totalZombies) {
      if (!z || !z->activeInHierarchy()) continue;
      if (auto* zombie = z->GetComponent<ZombieController>()) zombie->ResetGravity();
    }
  }
  if (gravitySource_) {
    // Restarted from the beginning, so a second use while it plays lasts its full time again.
    gravitySource_->Stop();
    gravitySource_->Play();
  }
  p->inUse = true;
  Take(kGravity);
  Indicator(kGravity, p->timeLife, false);
}

void PowerUps::TheBeauty() {
  PowerUps_Manager* p = Entry(kTheBeauty);
  // A dancer already out fails the test before Take, so a repeated use costs nothing.
  if (!p || !theBeauty || theBeauty->activeSelf() || !Take(kTheBeauty)) return;
  // Set before activation because DancerPowerUp::OnEnable reads timeLife for its countdown.
  if (p->sound) p->timeLife = p->sound->length();
  theBeauty->SetActive(true);
  if (p->sound) ReplaceMusic(p->sound);
  p->inUse = true;
  Indicator(kTheBeauty, p->timeLife, false);
}

void PowerUps::Archers() {
  PowerUps_Manager* p = Entry(kArchers);
  // The first archer stands for the whole row: while it is active, no new use is taken.
  if (!p || archerPos.empty() || !archerPos.front() || archerPos.front()->activeSelf() || !Take(kArchers)) return;
  for (const Ref<GameObject>& a : archerPos) {
    if (!a) continue;
    // Init goes first: it resets the state and the target left from the last use before OnEnable
    // schedules the entrance.
    if (auto* archer = a->GetComponent<ArcherPowerUp>()) archer->Init(p->timeLife);
    a->SetActive(true);
  }
  PlayMusic(p->sound);
  p->inUse = true;
  Indicator(kArchers, p->timeLife, false);
}

void PowerUps::ReplaceMusic(const AudioClipPtr& clip) {
  LevelLink* level = ArcheryLinks::Level();
  if (!level || !clip) return;
  // Both tracks get the clip, so a change between normal and tension volume does not interrupt it;
  // the volumes are left alone.
  for (AudioSource* m : {level->musicSouurce.get(), level->musicTension.get()}) {
    if (!m) continue;
    m->Stop();
    m->clip = clip;
    m->Play();
  }
  Invoke(&PowerUps::ResumeAndReplace, clip->length());
}

// The level's own music back; a level already won or lost keeps it silent
// under its end music.
void PowerUps::ResumeAndReplace() {
  LevelLink* level = ArcheryLinks::Level();
  if (!level) return;
  const bool over = level->win || level->lose;
  if (AudioSource* m = level->musicSouurce) {
    m->Stop();
    // The clip is put back even in a level that is over; only playback is withheld.
    m->clip = savedClip;
    if (!over) m->Play();
  }
  if (AudioSource* m = level->musicTension) {
    m->Stop();
    m->clip = savedTension;
    if (!over) m->Play();
  }
}

void PowerUps::Indicator(int i, float duration, bool dinamite) {
  if (!indicator) return;
  Transform* parent = powerUpsHolder ? powerUpsHolder->transform() : nullptr;
  // The new indicator is created under its parent, so childCount already includes it: the third
  // child stands at 2 times indicatorStep.
  GameObject* go = parent ? Instantiate(indicator, parent->position(), parent->rotation(), parent) : Instantiate(indicator);
  // Side by side in the order they started.
  if (auto* rt = go->GetComponent<ui::RectTransform>(); rt && parent)
    rt->anchoredPosition = {indicatorStep * static_cast<float>(parent->childCount() - 1), 0};
  if (dressIndicator) dressIndicator(go, i);
  PowerUps_Manager* p = Entry(i);
  if (auto* canvas = go->GetComponent<PowerUpCanvas>()) canvas->Init(duration, i, p ? p->icon : nullptr, dinamite);
}

}  // namespace wb
