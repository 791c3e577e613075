/*
 * Runs one minigame from its start to a paid result. Other components set flags such as `canStart`
 * and `win` and raise `starts` and `gold`; Update turns a verdict into a single Win or Lose, which
 * opens a window and pays the profile, and until then handles the pause keys and the failure
 * count. Publish copies the flags into the link registered with ArcheryLinks, so it has to follow
 * a change of them. Callers flip `pause` first and then call Pause, which opens or closes the
 * pause window; a coroutine stops time later.
 */
#include "minigames/MiniGameManager.h"

#include <algorithm>

#include "common/Inputs.h"
#include "common/WindowPause.h"
#include "menus/Gamepad_Window.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"
#include "services/AnalyticsEvents.h"

namespace wb {

Ref<MiniGameManager> MiniGameManager::instance;

namespace {

constexpr float kPauseSettle = 0.5f;  // seconds after the pop-up before time stops
constexpr float kResumeVolume = 0.5f;

bool SoundOn() { return !Game_Manager::instance || Game_Manager::instance->sound; }

}  // namespace

void MiniGameManager::Awake() {
  instance = this;
  link_.addStar = [this] { starts += 1; };
  ArcheryLinks::Get().minigame = &link_;
  Publish();
}

void MiniGameManager::OnDestroy() {
  ArcheryLinks& links = ArcheryLinks::Get();
  // Another controller may already have registered itself, so this one clears the link and the
  // instance only where they are its own.
  if (links.minigame == &link_) links.minigame = nullptr;
  if (instance.get() == this) instance = nullptr;
}

void MiniGameManager::Publish() {
  link_.pause = pause;
  link_.canStart = canStart;
  link_.win = win;
  link_.lose = lose;
  link_.globe = globe;
}

bool MiniGameManager::InTutorial() const { return ArcheryLinks::Get().tutorial != nullptr; }

std::string MiniGameManager::Title(const Game_Manager* profile) const {
  // The table's name in the player's language; a scene outside the table
  // shows its own name past the prefix.
  if (profile && id >= 0) {
    const Levelclass& e = profile->levels[static_cast<std::size_t>(id)];
    const std::string& name = profile->EN ? e.name : e.nombre;
    if (!name.empty()) return name;
  }
  const std::string prefix = "Minigame_";
  return sceneName_.rfind(prefix, 0) == 0 ? sceneName_.substr(prefix.size()) : sceneName_;
}

void MiniGameManager::Start() {
  if (!source) source = GetComponent<AudioSource>();
  sceneName_ = Engine::Current().scenes().activeSceneName();
  if (AnalyticsEvents::instance) AnalyticsEvents::instance->LevelStart(sceneName_);
  Game_Manager* profile = Game_Manager::instance;
  levelsToPlay.clear();
  // A scene outside the table pays no stars: entry 0 is the first archery level's.
  id = -1;
  if (profile) {
    for (std::size_t i = 0; i < profile->levels.size(); ++i) {
      const Levelclass& e = profile->levels[i];
      // This scene's own entry gives `id` and is kept out of `levelsToPlay`, so NextLevel goes to
      // a different scene.
      if (e.LevelName == sceneName_)
        id = static_cast<int>(i);
      else if (e.isMinigame && e.isUnlock)
        levelsToPlay.push_back(e.LevelName);
    }
  } else {
    Log::Once("MiniGameManager.profile", "minigame without a profile: nothing is paid or stored");
  }
  canNext = !levelsToPlay.empty();
  Lname = Title(profile);
}

void MiniGameManager::Update() {
  if (money) money->text = std::to_string(gold);
  if (win && lose && !settled()) win = false;  // both at once: the loss stands
  // Once a result has been handled the other flag is cleared, so a late event can't turn it round.
  if (win && settled() && !winOnce) lose = false;
  if (lose && settled() && !loseOnce) win = false;
  if (win || lose) {
    if (win && !lose) Win();
    if (lose && !win) Lose();
    if (musicSource) musicSource->Stop();
    Publish();
    return;
  }
  if (crosshair) crosshair->SetActive(canStart);
  // The pause key pauses and resumes; the menu's back key closes a window or resumes.
  const bool pauseKey = Inputs::instance && Inputs::instance->Pause();
  if (Inputs::instance && (pauseKey || Inputs::instance->Cancel())) {
    std::erase_if(windows, [](const Ref<GameObject>& w) { return !w; });
    // With two or more windows open, either key closes just the top one; with one or none it acts
    // on the pause itself.
    if (windows.size() > 1) {
      CloseWindow(windows.back());
    } else if (pauseKey || pause) {
      pause = !pause;
      Pause();
    }
  }
  // Tested before the copy below, so `starts` reaching 0 loses one frame later, and Lose runs in
  // the Update after that.
  if (failToLose <= 0 && !useStars) lose = true;
  failToLose = starts;
  if (starts >= 4) starts = 3;
  Publish();
}

// Other components may set flags after this one's Update, as CountDownBased can; this passes them
// on in the same frame.
void MiniGameManager::LateUpdate() { Publish(); }

void MiniGameManager::Win() {
  if (!winOnce) return;
  winOnce = false;
  OpenWindow(winWindow);
  if (AnalyticsEvents::instance) AnalyticsEvents::instance->LevelEnd(sceneName_, true);
  if (Game_Manager* profile = Game_Manager::instance) {
    profile->AddGold(gold);
    if (id >= 0 && id < static_cast<int>(profile->levels.size())) {
      // Star games pay the stars; the others pay what is left in `failToLose`, plus one with
      // `canFailOnce`: 2 left pays 3, and 3 left gives 4, cut to 3 below.
      int paid = useStars ? starts : (canFailOnce ? failToLose + 1 : failToLose);
      paid = std::clamp(paid, 0, 3);
      int& stars = profile->levels[static_cast<std::size_t>(id)].stars;
      // A replay can't lower the stored result: 1 star over a stored 3 stays 3.
      stars = std::max(stars, paid);
    }
    profile->Save();
  }
  PlaySound(winClip);
}

void MiniGameManager::Lose() {
  if (!loseOnce) return;
  loseOnce = false;
  OpenWindow(loseWindow);
  PlaySound(loseClip);
  if (AnalyticsEvents::instance) AnalyticsEvents::instance->LevelEnd(sceneName_, false);
  if (Game_Manager* profile = Game_Manager::instance) {
    profile->AddGold(gold);
    profile->Save();
  }
}

void MiniGameManager::OpenWindow(GameObject* go) {
  if (!go) return;
  // The pop-up plays just for the window that wakes the holder; nested ones open inside it.
  if (windowHolder && !windowHolder->activeSelf()) {
    windowHolder->SetActive(true);
    if (auto* a = windowHolder->GetComponent<Animator>()) a->Play("WindowsHolderPopUp", 0);
  }
  windows.emplace_back(go);
  go->SetActive(true);
  if (auto* w = go->GetComponent<Gamepad_Window>()) w->ChangeSelected();
  PlaySound(openPopUp);
  if (pause)
    pauseRoutine_ = StartCoroutine(timeScale());
  else
    StopPauseRoutine();
}

// Closes `go`, or the top window when it is null, and gives the focus back to the last saved
// button. That button is popped even if no window is open, so SaveButton and CloseWindow work as a
// pair.
void MiniGameManager::CloseWindow(GameObject* go) {
  std::erase_if(windows, [](const Ref<GameObject>& w) { return !w; });
  if (!go && !windows.empty()) go = windows.back();
  if (!buttons.empty()) {
    if (GameObject* back = buttons.back()) ui::EventSystem::current().SetSelectedGameObject(back);
    buttons.pop_back();
  }
  if (windows.empty() || !go) return;
  if (windows.size() == 1 && windowHolder) windowHolder->SetActive(false);  // its pop-up stops with it
  PlaySound(openPopUp);
  go->SetActive(false);
  std::erase_if(windows, [go](const Ref<GameObject>& w) { return w.get() == go; });
}

void MiniGameManager::SaveButton(GameObject* button) { buttons.emplace_back(button); }

void MiniGameManager::PressPause() {
  // Refused over nested windows, since Pause would close just the top one and leave the rest over
  // a running game.
  if (InTutorial() || windows.size() > 1) return;
  pause = !pause;
  Pause();
}

void MiniGameManager::OnApplicationFocus(bool hasFocus) {
  // A window in the background pauses the run as the pause button does; only the player resumes.
  if (hasFocus || pause || win || lose) return;
  PressPause();
}

void MiniGameManager::ResumeGame() {
  pause = !pause;
  Pause();
}

// Applies `pause` as the caller has just set it. `pauseOnce` is true while the pause window is
// closed, so a repeated call with the same flag neither opens nor closes a second window.
void MiniGameManager::Pause() {
  if (InTutorial()) return;
  // A resume within the settling time must cancel the pending stop, or time would freeze after the
  // window had closed.
  StopPauseRoutine();
  if (windowHolder) windowHolder->transform()->SetLocalScale(Vector3(0.0f));
  if (!pause) {
    Time::SetTimeScale(1);
    if (!pauseOnce) {
      pauseOnce = true;
      CloseWindow();
      if (musicSource) {
        musicSource->volume = kResumeVolume;
        if (!musicSource->isPlaying()) musicSource->Play();
      }
    }
  } else if (pauseOnce) {
    OpenWindow(pauseGO);
    pauseOnce = false;
  }
  Publish();
}

void MiniGameManager::StopPauseRoutine() {
  if (pauseRoutine_) StopCoroutine(pauseRoutine_);
  pauseRoutine_ = 0;
}

Routine MiniGameManager::timeScale() {
  if (InTutorial()) return []() -> Routine { co_return; }();  // time runs on under the tutorial's windows
  return PauseOnceGrown(windowHolder, kPauseSettle, nullptr, [this] { PauseMusic(); });
}

void MiniGameManager::PauseMusic() {
  if (musicSource) musicSource->volume = 0;
}

void MiniGameManager::GetMoney(int amount) {
  // Stays in the run's own count until Win or Lose adds it to the profile.
  gold += amount;
  PlayMultiple(goldSound);
}

void MiniGameManager::PlaySound(const AudioClipPtr& clip) {
  if (!SoundOn() || !source || !clip) return;
  source->PlayOneShot(clip);
}

void MiniGameManager::PlayMultiple(const AudioClipPtr& clip) {
  if (!SoundOn() || !source || !clip) return;
  // Cuts off the clip still playing, so quick gains restart the sound.
  if (source->isPlaying()) source->Stop();
  source->clip = clip;
  source->Play();
}

void MiniGameManager::PlayAudioSource(const AudioClipPtr& clip) {
  if (!SoundOn() || !source || !clip) return;
  if (source->clip != clip) source->clip = clip;
  source->Play();
}

void MiniGameManager::RestartLevel() {
  // The pause may have stopped time, so the scale is set back before the scene loads again.
  Time::SetTimeScale(1);
  if (Game_Manager* profile = Game_Manager::instance) profile->LoadScene(sceneName_);
}

void MiniGameManager::NextLevel() {
  if (levelsToPlay.empty()) return;
  Time::SetTimeScale(1);
  const std::string& next = levelsToPlay[static_cast<std::size_t>(Random::Range(0, static_cast<int>(levelsToPlay.size())))];
  if (Game_Manager* profile = Game_Manager::instance) profile->LoadScene(next);
}

void MiniGameManager::MainMenu() {
  Time::SetTimeScale(1);
  if (Game_Manager* profile = Game_Manager::instance) profile->backingMinigame = true;
  Engine::Current().scenes().LoadScene("MainMenu");
}

void MiniGameManager::FillReport(Json& report) const {
  report["minigame"] = true;
  // Counts as won only after Win has run, not when the flag is merely raised.
  report["win"] = win && !winOnce;
  report["lose"] = lose && !loseOnce;
  report["starts"] = starts;
  report["gold"] = gold;
}

}  // namespace wb
