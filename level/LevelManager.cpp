/*
 * Runs a level from its start to its win or loss. Start builds a shuffled pool of inactive zombies
 * and adds those placed in the scene; Update then carries counters, gold and settings forward,
 * tests for the end, and only in a running level releases the pig and the zombies. Kills and the
 * loss arrive through fields such as zombieDead and lose, which this code reads but does not set.
 * Windows form a stack inside one holder, and pausing works through that stack: the pause window
 * opens first, and a routine then stops time and music.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "characters/ZombieController.h"
#include "level/CubicBezier.h"
#include "level/GoldHolder.h"
#include "level/KillStreakManager.h"
#include "level/WinManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "common/ArcheryLinks.h"
#include "common/Inputs.h"
#include "common/WindowPause.h"
#include "player/ShootArrow.h"
#include "profile/Game_Manager.h"
#include "services/AnalyticsEvents.h"
#include "services/RemoteConfigMain.h"

namespace wb {

Ref<LevelManager> LevelManager::instance;

namespace {

// "level" and the number for a numbered level; the scene's name otherwise (the tutorial).
std::string AnalyticsLevel(int levelId) {
  if (levelId >= 1) return AnalyticsEvents::LevelName(levelId);
  return Engine::Current().scenes().activeSceneName();
}

constexpr float kBalloonShare = 0.2f;     // of the pool carries a balloon
constexpr float kFinalPhaseRate = 60;     // frame steps between releases once the main door fell
constexpr float kMusicFadeRate = 0.5f;
constexpr float kPauseFadeRate = 10;
constexpr float kPauseSettle = 0.5f;      // seconds after the pop-up before time stops
constexpr float kWinCamDelay = 0.2f;
constexpr float kWinMenuLead = 0.5f;      // the win window comes this long before the music ends

// Lerp whose factor never passes 1, as the music fades expect.
float Approach(float a, float b, float t) { return a + (b - a) * std::min(t, 1.0f); }

ui::Text* TextInside(GameObject* go) { return go ? go->GetComponentInChildren<ui::Text>(true) : nullptr; }

void PlayIcon(Animator* icon, const char* key) {
  if (!icon) {
    Log::Once(key, "level icon missing; its coin animation is skipped");
    return;
  }
  icon->Play("GetCoin", 0);
}

// The best score goes into the profile at the win and follows the score
// after it (the last streak's gold, villagers still reaching a house), so the
// save of each of those frames holds it, not only once the win window shows.
void RaiseBestScore(const LevelManager& level, Game_Manager& profile) {
  // Level ids count from 1 and the table from 0. Id 0, a scene without digits, and ids past the
  // table have no entry to write.
  if (level.levelId < 1 || level.levelId > static_cast<int>(profile.levels.size())) return;
  const ScoreWeights weights = WinManager::instance ? WinManager::instance->weights : ScoreWeights{};
  const int score = WinManager::ScoreOf(level.goldAmount, level.headShot, level.ballons, level.civilians, weights);
  int& best = profile.levels[level.levelId - 1].MaxScore;
  // With a stored best of 500, a score of 420 leaves 500 and one of 640 replaces it.
  best = std::clamp(std::max(best, score), 0, Game_Manager::kMaxGold);
}

}  // namespace

void LevelManager::Awake() {
  instance = this;
  ArcheryLinks::Get().level = this;
  source = GetComponent<AudioSource>();
  if (fadeIn) fadeIn->SetActive(true);
}

void LevelManager::OnDestroy() {
  // Clears the registrations only while they still point here, so a level destroyed after its
  // successor woke does not wipe the successor's.
  if (instance.get() == this) instance = nullptr;
  ArcheryLinks& links = ArcheryLinks::Get();
  if (links.level == static_cast<LevelLink*>(this)) links.level = nullptr;
}

// Joins every digit of the scene's name: "Level_12" gives 12, but digits elsewhere in the name
// would run into the number, so a level scene must carry no others.
void LevelManager::ParseLevelNumber() {
  numbersOnly.clear();
  for (char c : Engine::Current().scenes().activeSceneName())
    if (c >= '0' && c <= '9') numbersOnly.push_back(c);
  // A scene without digits (a test range) has no entry in the level table.
  IDtest = numbersOnly.empty() ? 0.0f : std::stof(numbersOnly);
  levelId = static_cast<int>(IDtest);
}

void LevelManager::Start() {
  // The time scale is global and NextLevel does not reset it, so a level entered while time stood
  // still would start frozen without this.
  Time::SetTimeScale(1);
  // Comes before the audio sources are gathered below, so those inside the pause window obey the
  // mute settings too.
  if (pauseGO && pauseTemplate) Instantiate(pauseTemplate, pauseGO->transform()->position(),
                                            pauseGO->transform()->rotation(), pauseGO->transform());
  crossHair = GameObject::FindWithTag("Crosshair");
  if (windowHolder) windowHolder->SetActive(false);
  if (winCanvas) winCanvas->SetActive(false);
  // The release interval loses this much after each zombie. Going from 300 to 60 steps over 40
  // zombies takes off 6 each time, reaching the minimum after the last. The test avoids a division
  // by zero.
  res = zombieAmount > 0 ? (zombieSpawnRate - minSpawnRate) / static_cast<float>(zombieAmount) : 0.0f;

  player = GameObject::FindWithTag("Player");
  if (!bow) bow = FindObjectOfType<ShootArrow>();
  goldHolder = GameObject::FindWithTag("GoldHolder");
  peasants.clear();
  for (PeasantController* p : FindObjectsOfType<PeasantController>(true)) peasants.emplace_back(p);
  // The power-up music joins here when it exists.

  hsObject = GameObject::FindWithTag("HeadShot");
  bObject = GameObject::FindWithTag("Ballons");
  cvObject = GameObject::FindWithTag("Civilians");
  hsText_ = TextInside(hsObject);
  bText_ = TextInside(bObject);
  cvText_ = TextInside(cvObject);
  canMuteMusic = canMuteSound = true;

  ParseLevelNumber();
  // A pool of 25 gives 5 balloon carriers.
  int balloonCount = Mathf::RoundToInt(static_cast<float>(zombieAmount) * kBalloonShare);

  audios.clear();
  for (AudioSource* a : FindObjectsOfType<AudioSource>(true)) audios.emplace_back(a);
  // The stored sound and music settings hold before anything sounds: the music
  // starts here, not when its object wakes, and the start shop's pop-up follows.
  ApplySettings();
  if (musicSouurce && !musicSouurce->isPlaying()) musicSouurce->Play();
  pig_instantiateIndex = pig_startTimeToInstantiate;

  // Gathered before the pool is built, because the search takes inactive objects too and would
  // return the pooled zombies as well.
  std::vector<ZombieController*> placed = FindObjectsOfType<ZombieController>(true);

  zombiePool.clear();
  if (zombieAmount > 0 && !zombieTemplate)
    Log::Once("LevelManager.zombieTemplate", "level has no zombie template; its pool stays empty");
  if (zombieTemplate) {
    Transform* t = transform();
    for (int i = 0; i < zombieAmount; ++i) {
      GameObject* z = Instantiate(zombieTemplate, t->position(), t->rotation());
      // The first ones made get the balloons; the shuffles below spread them over the release
      // order.
      if (auto* zc = z->GetComponent<ZombieController>()) zc->haveBallon = i < balloonCount;
      z->SetActive(false);
      zombiePool.emplace_back(z);
      // The win is counted against this list, which holds pooled and placed zombies alike; only
      // the pooled ones wait for release.
      totalZombies.emplace_back(z);
    }
  }
  for (ZombieController* z : placed) {
    GameObject* go = z->gameObject();
    if (std::find(totalZombies.begin(), totalZombies.end(), go) == totalZombies.end())
      totalZombies.emplace_back(go);
  }

  // This shuffle makes the choice of door zombies independent of the balloons. The second one
  // keeps the chosen from all leaving first, as they sit at the front of the pool. With 20 zombies
  // and a zombieToDoor of 30, 6 are chosen.
  Shuffle();
  int doorZombies = Mathf::RoundToInt(static_cast<float>(zombiePool.size()) * zombieToDoor / 100.0f);
  for (int i = 0; i < doorZombies && i < static_cast<int>(zombiePool.size()); ++i)
    if (auto* zc = zombiePool[i]->GetComponent<ZombieController>()) zc->isADoorZombie = true;
  Shuffle();

  // The level that fades and resumes return to, so it must be read before anything lowers the
  // volume.
  if (musicSouurce) initVolume = musicSouurce->volume;
  if (AnalyticsEvents::instance) AnalyticsEvents::instance->LevelStart(AnalyticsLevel(levelId));
}

void LevelManager::Shuffle() {
  const int n = static_cast<int>(zombiePool.size());
  // Random::Range must leave out its upper bound here, as n is one past the last index. An empty
  // pool never enters the loop.
  for (int i = 0; i < n; ++i) std::swap(zombiePool[i], zombiePool[Random::Range(0, n)]);
}

bool LevelManager::PowerUpWindowShown() const {
  const PowerUpsLink* link = ArcheryLinks::Get().powerUps;
  return link && link->windowActive;
}

// wasSwitching is set when the main door falls and is not cleared here, so from then on the
// tension theme is the one that pausing fades and resuming restores.
AudioSource* LevelManager::MusicInUse() const { return wasSwitching ? musicTension.get() : musicSouurce.get(); }
AudioSource* LevelManager::OtherMusic() const { return wasSwitching ? musicSouurce.get() : musicTension.get(); }

// The order matters: upkeep that must go on while paused or after the end comes first, then the
// end tests, then the work of a running level.
void LevelManager::Update() {
  // The dimming follows the window holder both ways, so it clears once the last window closes.
  if (backGround && windowHolder && backGround->activeSelf() != windowHolder->activeSelf())
    backGround->SetActive(windowHolder->activeSelf());
  if (openShoopInStart) {
    if (shoop) OpenWindow(shoop);
    openShoopInStart = false;
  }
  ShowCounters();
  // While the level is undecided, hiding the crosshair elsewhere lasts only until the next Update.
  if (crossHair && !crossHair->activeSelf() && !win && !lose) crossHair->SetActive(true);
  ApplySettings();
  // SilenceLevelMusic mutes only the main theme, and this carries the mute over. It follows
  // ApplySettings because CheckSound sets the mute of any source not named "MusicSource".
  if (musicTension && musicSouurce) musicTension->mute = musicSouurce->mute;

  // goldInThisPhase is what the profile has already received. With 120 paid and 150 earned, 30 is
  // added; without a profile the difference stays owed until one exists.
  if (Game_Manager* profile = Game_Manager::instance; profile && goldInThisPhase < goldAmount) {
    profile->AddGold(goldAmount - goldInThisPhase);
    goldInThisPhase = goldAmount;
  }
  if (win && Game_Manager::instance) RaiseBestScore(*this, *Game_Manager::instance);
  // All themes at exactly 0 with the holder closed means PauseMusic silenced them and no window is
  // left to justify it. The exact comparison works because PauseMusic assigns 0.
  if (windowHolder && !windowHolder->activeSelf() && musicSouurce && musicTension && musicSouurce->volume == 0 &&
      musicTension->volume == 0 && (!gravityMusic || gravityMusic->volume == 0))
    ResumeMusic();

  // Tested before the loss, so a win takes precedence when both fall in one frame. A level with no
  // zombies at all cannot be won this way. Win is called again on later frames and guards itself.
  if (!totalZombies.empty() && zombieDead >= static_cast<int>(totalZombies.size())) {
    Win();
    win = true;
    return;
  }
  if (lose) {
    Lose();
    return;
  }
  // Must run before the pause test, or the key could not resume a paused game.
  CancelKey();
  if (pause) return;
  if (PowerUpWindowShown()) return;
  // Written on every running frame, so a time scale set elsewhere holds only while one of the
  // returns above is taken.
  Time::SetTimeScale(1);
  PigTimer();
  FinalPhase();
  ReleaseStep();
}

void LevelManager::ShowCounters() {
  // Texts are rebuilt only when a counter moved: no string building in a quiet frame.
  if (bText_ && shownBallons_ != ballons) bText_->text = std::to_string(shownBallons_ = ballons);
  if (hsText_ && shownHeadShot_ != headShot) hsText_->text = std::to_string(shownHeadShot_ = headShot);
  if (cvText_ && shownCivilians_ != civilians)
    cvText_->text = std::to_string(shownCivilians_ = civilians) + "/" + std::to_string(peasants.size());
}

void LevelManager::ApplySettings() {
  Game_Manager* profile = Game_Manager::instance;
  if (!profile) return;
  // muteMusic holds the inverse of the setting last applied, so the two being equal means the
  // setting has changed. With music on it is false; when the player turns music off, both are
  // false and CheckMusic runs once. The sound pair below works the same way.
  if (muteMusic == profile->music && canMuteMusic)
    CheckMusic();
  else
    canMuteMusic = true;
  muteMusic = !profile->music;
  if (muteSound == profile->sound && canMuteSound)
    CheckSound();
  else
    canMuteSound = true;
  muteSound = !profile->sound;
}

// With at most one window up, only the pause key acts, and it toggles the pause. With a second
// window on top, either key closes just that one. A power-up window takes both keys first.
void LevelManager::CancelKey() {
  Inputs* in = Inputs::instance;
  if (!in) return;
  // The pause key pauses and resumes; the menu's back key closes the top window.
  const bool pauseKey = in->Pause();
  if (!pauseKey && !in->Cancel()) return;
  if (PowerUpWindowShown())
    CloseWindow();
  else if (windows.size() < 2) {
    if (pauseKey) ClickPause();
  } else
    CloseWindow();
}

void LevelManager::PigTimer() {
  if (!pig_instantiate) return;
  pig_index += Time::deltaTime();
  if (pig_index <= pig_instantiateIndex) return;
  if (!pig || spawnPoints.empty()) return;  // levels without a pig never start one
  const SpawnPoint& p = spawnPoints[Random::Range(0, static_cast<int>(spawnPoints.size()))];
  // The remote values may arrive after the level starts: read when the pig comes.
  if (RemoteConfigMain::instance) pigReward = RemoteConfigMain::instance->pigReward;
  Instantiate(pig, p.position, p.rotation);
  pig_index = 0;
  // Disarms the timer, so no further pig comes until the flag is set again; the wait is then
  // pig_timeIfPigDeath instead of the starting delay.
  pig_instantiate = false;
  pig_instantiateIndex = pig_timeIfPigDeath;
}

// Does nothing until the main door's health is gone, then repeats every running frame.
void LevelManager::FinalPhase() {
  Obstacle* mainDoor = door;
  if (!mainDoor || mainDoor->health > 0) return;
  // Rewritten each frame ahead of ReleaseStep, which undoes the shortening by res and holds the
  // interval at 60 steps.
  zombieSpawnRate = minSpawnRate = kFinalPhaseRate;
  wasSwitching = true;
  // Starts the tension theme once, from silence; without the flag it would restart each frame and
  // never rise.
  if (musicFade) {
    if (musicTension) {
      musicTension->volume = 0;
      musicTension->Play();
    }
    musicFade = false;
  }
  if (!pause) {
    // Each frame closes a share of the remaining gap, so the fade is quick at first and then
    // slows: the old theme halves in about 1.4 s.
    float t = Time::deltaTime() * kMusicFadeRate;
    if (musicSouurce) musicSouurce->volume = Approach(musicSouurce->volume, 0, t);
    if (musicTension) musicTension->volume = Approach(musicTension->volume, initVolume, t);
  }
  // Covers zombies still waiting in the pool, so they already know about the door when released.
  for (const Ref<GameObject>& z : totalZombies)
    if (z)
      if (auto* zc = z->GetComponent<ZombieController>()) zc->doorIsBroken = true;
}

void LevelManager::ReleaseStep() {
  if (poolExhausted()) return;
  // The interval counts calls, not seconds: 60 steps are one second only at 60 frames a second.
  spawnIndex += 1;
  if (spawnIndex < zombieSpawnRate) return;
  if (spawnPoints.empty()) {
    Log::Once("LevelManager.spawnPoints", "level has no spawn points; zombies stay in the pool");
    return;
  }
  const SpawnPoint& p = spawnPoints[Random::Range(0, static_cast<int>(spawnPoints.size()))];
  if (GameObject* z = zombiePool[zombieIndex]) {
    z->transform()->SetPositionAndRotation(p.position, p.rotation);
    z->SetActive(true);
  }
  spawnIndex = 0;
  // Advances even when the pool entry is gone, so a destroyed zombie cannot block those behind it.
  zombieIndex += 1;
  zombieSpawnRate -= res;
}

// The themes go quiet under the end music; the gravity music follows their
// volume, not their mute, so it is stopped outright.
void LevelManager::SilenceLevelMusic() {
  if (musicSouurce) musicSouurce->mute = true;
  if (gravityMusic) gravityMusic->Stop();
}

void LevelManager::Win() {
  // Update calls this on every frame after the win; the flag lets the music, the timers and the
  // save happen once.
  if (!winOnce) return;
  SilenceLevelMusic();
  if (source) {
    if (winClapping) source->PlayOneShot(winClapping);
    if (winMusic) {
      source->clip = winMusic;
      source->Play();
    }
  }
  Invoke(&LevelManager::ChangeCam, kWinCamDelay);
  // Win music of 6 s opens the window after 5.5 s. With no clip the sum would be negative, so it
  // is held at 0 and the window opens without a wait.
  Invoke(&LevelManager::PopUpWinMenu, std::max(0.0f, (winMusic ? winMusic->length() : 0.0f) - kWinMenuLead));
  winOnce = false;
  Game_Manager* profile = Game_Manager::instance;
  if (profile && levelId >= 1 && levelId <= static_cast<int>(profile->levels.size())) {
    Levelclass& entry = profile->levels[levelId - 1];
    // A replay with fewer stars keeps the earlier result.
    entry.stars = std::max(entry.stars, Stars);
    RaiseBestScore(*this, *profile);
    profile->Save();
  }
  if (AnalyticsEvents::instance) AnalyticsEvents::instance->LevelEnd(AnalyticsLevel(levelId), true);
}

void LevelManager::ChangeCam() {
  if (secondCam) secondCam->SetActive(true);
  // Once per level: the path flies the camera and lives beside it.
  if (auto* path = FindObjectOfType<CubicBezier>(true)) {
    // The remote speed, once the remote values are read (0 before: the path's own).
    if (RemoteConfigMain::instance && RemoteConfigMain::instance->camPathVelocity > 0)
      path->speed = RemoteConfigMain::instance->camPathVelocity;
    path->canStart = true;
  }
}

void LevelManager::PopUpWinMenu() {
  if (!winCanvas) {
    Log::Once("LevelManager.winCanvas", "level has no win window");
    return;
  }
  wCanvas = true;
  OpenWindow(winCanvas);
}

// Only silences the music and reports the result, once. The loss window is opened by PrincesDead,
// a separate call.
void LevelManager::Lose() {
  if (!loseOnce) return;
  SilenceLevelMusic();
  loseOnce = false;
  if (AnalyticsEvents::instance) AnalyticsEvents::instance->LevelEnd(AnalyticsLevel(levelId), false);
}

void LevelManager::PrincesDead() {
  // Keeps OnApplicationFocus from pausing over the loss window, even if lose is not set yet.
  wCanvas = true;
  if (source && loseBoo) source->PlayOneShot(loseBoo);
  if (loseCanvas) OpenWindow(loseCanvas);
  if (source && crow) source->PlayOneShot(crow);
}

void LevelManager::OpenWindow(GameObject* go) {
  if (!go) return;
  // The pop-up plays only when the holder goes from off to on; a window opened over another
  // appears at once.
  if (windowHolder && !windowHolder->activeSelf()) {
    windowHolder->SetActive(true);
    if (auto* a = windowHolder->GetComponent<Animator>()) a->Play("WindowsHolderPopUp", 0);
  }
  windows.emplace_back(go);
  windowUp = true;
  go->SetActive(true);
  // The window's controller navigation joins here with the menus.
  if (!muteSound) PlaySound(openPopUp);
  // ClickPause sets the flag before this runs, so the pause window starts the routine that stops
  // time. A window opened without a pause, such as the win window, cancels a pending routine
  // instead, so time keeps running.
  if (pause)
    pauseRoutine_ = StartCoroutine(PauseRoutine());
  else
    StopPauseRoutine();
}

// Closes the given window, or the top one when none is given.
void LevelManager::CloseWindow(GameObject* go) {
  // Destroyed windows go first, or the count that decides whether to close the holder would be
  // wrong.
  std::erase_if(windows, [](const Ref<GameObject>& w) { return !w; });
  if (!go && !windows.empty()) go = windows.back();
  // The buttons form a second stack beside the windows: each close gives the selection back to the
  // button saved last.
  if (!buttons.empty()) {
    if (GameObject* back = buttons.back()) ui::EventSystem::current().SetSelectedGameObject(back);
    buttons.pop_back();
  }
  if (windows.size() == 1 && windowHolder) windowHolder->SetActive(false);  // its pop-up stops with it
  if (windows.empty() || !go) return;
  if (!muteSound) PlaySound(closePopUp);
  go->SetActive(false);
  std::erase_if(windows, [go](const Ref<GameObject>& w) { return w.get() == go; });
  windowUp = !windows.empty();
}

// Saves the button that CloseWindow will select again.
void LevelManager::SaveButton(GameObject* button) { buttons.emplace_back(button); }

void LevelManager::ClickPause() {
  pause = !pause;
  Pause();
}

void LevelManager::Pause() {
  std::erase_if(windows, [](const Ref<GameObject>& w) { return !w; });
  // With the shop as the bottom window, the press closes the top window, and the second flip
  // undoes the one in ClickPause, so the pause state stays as it was.
  if (!windows.empty() && windows.front()->name() == "Shop") {
    CloseWindow();
    pause = !pause;
    return;
  }
  StopPauseRoutine();
  // The pause routine waits for a scale of exactly one. A holder left at full size from an earlier
  // window would satisfy it before the pop-up had grown.
  if (windowHolder) windowHolder->transform()->SetLocalScale(Vector3(0.0f));
  if (!pause) {
    Time::SetTimeScale(1);
    // pauseOnce is false while the pause window is open and true otherwise, so repeated calls
    // neither close nor open it twice.
    if (!pauseOnce) {
      pauseOnce = true;
      CloseWindow(pauseGO);
      ResumeMusic();
    }
  } else if (pauseOnce) {
    pauseOnce = false;
    OpenWindow(pauseGO);
  }
}

void LevelManager::StopPauseRoutine() {
  if (pauseRoutine_) StopCoroutine(pauseRoutine_);
  // Zero stands for no routine, so stopping twice does no harm.
  pauseRoutine_ = 0;
}

Routine LevelManager::PauseRoutine() {
  return PauseOnceGrown(windowHolder, kPauseSettle, [this] { _PauseMusic(); }, [this] { PauseMusic(); });
}

void LevelManager::OnApplicationFocus(bool hasFocus) {
  // Losing the window mid-play pauses as the pause button does; only the player resumes.
  if (hasFocus || pause || win || lose || wCanvas) return;
  ClickPause();
}

void LevelManager::_PauseMusic() {
  // A closed holder ends the fade, so a late step cannot lower music that has already resumed.
  if (!windowHolder || !windowHolder->activeSelf()) return;
  // At 60 frames a second each step takes about a sixth of the remaining volume.
  if (AudioSource* m = MusicInUse()) m->volume = Approach(m->volume, 0, Time::deltaTime() * kPauseFadeRate);
  if (AudioSource* o = OtherMusic()) o->volume = 0;
}

void LevelManager::PauseMusic() {
  if (musicSouurce) musicSouurce->volume = 0;
  if (musicTension) musicTension->volume = 0;
  if (gravityMusic) gravityMusic->volume = 0;
}

void LevelManager::ResumeMusic() {
  AudioSource* m = MusicInUse();
  if (!m) return;
  // The volume jumps back rather than fading in. Only the theme in use is restored; the other
  // stays as it was.
  m->volume = initVolume;
  if (!m->isPlaying()) m->Play();
  Game_Manager* profile = Game_Manager::instance;
  constexpr std::size_t kGravity = 3;  // the gravity power-up in the profile's table
  if (gravityMusic && profile && profile->powerUps.size() > kGravity && profile->powerUps[kGravity].inUse &&
      !gravityMusic->isPlaying())
    gravityMusic->Play();
}

void LevelManager::CheckMusic() {
  Game_Manager* profile = Game_Manager::instance;
  bool off = profile && !profile->music;
  // Music is told apart by its object's name alone, so renaming such an object moves its source
  // under the sound setting in CheckSound.
  for (const Ref<AudioSource>& a : audios)
    if (a && a->gameObject()->name() == "MusicSource") a->mute = off;
  canMuteMusic = false;
}

void LevelManager::CheckSound() {
  Game_Manager* profile = Game_Manager::instance;
  bool off = profile && !profile->sound;
  for (const Ref<AudioSource>& a : audios) {
    if (!a || a->gameObject()->name() == "MusicSource") continue;
    // Stopped as well as muted, so a long sound does not come back midway when sound is switched
    // on again.
    if (off) a->Stop();
    a->mute = off;
  }
  canMuteSound = false;
}

void LevelManager::PlaySound(const AudioClipPtr& clip) {
  if (muteSound || !source || !clip) return;
  source->PlayOneShot(clip);
}

// Takes no value: it stops time until something writes 1 again.
void LevelManager::SetTimeScale() { Time::SetTimeScale(0); }

void LevelManager::RestartLevel() {
  Time::SetTimeScale(1);
  if (Game_Manager* profile = Game_Manager::instance)
    profile->LoadScene(Engine::Current().scenes().activeSceneName());
}

void LevelManager::NextLevel() {
  Game_Manager* profile = Game_Manager::instance;
  if (!profile) return;
  // Level 4 leads to "Level_5". A scene without digits counts as 0 and leads to "Level_1".
  profile->LoadScene("Level_" + std::to_string(static_cast<int>(IDtest) + 1));
}

void LevelManager::MainMenu() {
  Time::SetTimeScale(1);
  Engine::Current().scenes().LoadScene("MainMenu");
}

// Gives only the icon's feedback and the streak's count; zombieDead and goldAmount are not raised
// here.
void LevelManager::ZombieDead() {
  if (auto* icon = goldHolder ? goldHolder->GetComponent<GoldHolder>() : nullptr) icon->GetMoney();
  if (KillStreakManager* streak = KillStreakManager::instance) streak->Killed(false);
}

void LevelManager::StreakKill(bool ballon) {
  if (KillStreakManager* streak = KillStreakManager::instance) streak->Killed(ballon);
}

void LevelManager::BallonBroken(int amount) {
  if (bow) bow->arrows += amount;
  PlayIcon(_ballons, "LevelManager._ballons");
  // A balloon worth 3 arrows also adds 6 gold, even when there is no bow to take the arrows.
  goldAmount += 2 * amount;
}

void LevelManager::SetAmmo(int amount) {
  if (!bow) {
    Log::Once("LevelManager.bow", "level has no bow; ammunition not given");
    return;
  }
  bow->arrows += amount;
}

void LevelManager::HeadShotAnimation() { PlayIcon(hshot, "LevelManager.hshot"); }
void LevelManager::SavedAnimation() { PlayIcon(saved, "LevelManager.saved"); }

}  // namespace wb
