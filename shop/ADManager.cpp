#include "shop/ADManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/Time.h"
#include "profile/Game_Manager.h"

namespace wb {

Ref<ADManager> ADManager::instance;

void ADManager::Awake() {
  if (!ClaimPersistentInstance(instance, this)) return;
  // Must come before Start, whose first load uses Reward_Video.
  if (test) Reward_Video = kTestUnit;
  rewardAD = &RewardedVideo::Get();
  // For the whole run: a failed load is heard by the same handler every time.
  failedId_ = rewardAD->On(AdReportKind::FailedToLoad, [this](const AdReport& r) { HandleRewardBasedVideoFailedToLoad(r); });
  // A successful load resets the wait, so the next failure starts again at 2 s.
  loadedId_ = rewardAD->On(AdReportKind::Loaded, [this](const AdReport&) { backoff_ = kFirstRetry; });
}

void ADManager::Start() {
  if (instance.get() != this) return;
  RequestRewardVideo();
}

void ADManager::OnDestroy() {
  if (instance.get() != this) return;
  if (rewardAD) {
    // The handlers capture `this`, so none may stay registered once the object is gone.
    for (int id : {rewardedId_, closedId_, failedId_, loadedId_}) rewardAD->Remove(id);
  }
  // Destroyed in the middle of a video, the controller must not leave the game at time scale 0.
  ResumeGame();
  instance = nullptr;
}

void ADManager::RequestRewardVideo() {
  rewardAD = &RewardedVideo::Get();
  rewardAD->LoadAd(AdRequest{}, Reward_Video);
}

void ADManager::Update() {
  if (instance.get() != this || !rewardAD) return;
  // Unscaled, because the scale is 0 during a video and scaled time would stand still.
  const float dt = Time::unscaledDeltaTime();
  if (retryLeft_ >= 0) {
    retryLeft_ -= dt;
    if (retryLeft_ <= 0) {
      // Cleared before the request, so a failure reported from within it would keep the new wait
      // it sets.
      retryLeft_ = -1;
      RequestRewardVideo();
    }
  }
  // A video holds the game still; what the game asks for meanwhile (a window
  // closed under it starts time again) is kept for the close.
  if (pausedForVideo_) {
    if (Time::timeScale() != 0) timeScaleAfter_ = Time::timeScale();
    Time::SetTimeScale(0);
  }
  rewardAD->Pump(dt);
}

// --- requests -------------------------------------------------------------------------

void ADManager::Display_Reward_Video(const std::string& scene) {
  // Neither a power nor a scene is set, which makes the reward handler fall through to gold.
  power = kNoPower;
  loadScene = false;
  Show("scene_" + scene);
}

void ADManager::RewardPower(int i) {
  power = i;
  loadScene = false;
  Show("PowerUp");
}

void ADManager::Display_Minigame_Reward(const std::string& scene) {
  power = kNoPower;
  loadScene = false;
  // The scene is noted only when a video is ready to play for it; otherwise Show below returns
  // false.
  if (rewardAD && rewardAD->IsLoaded()) {
    sceneToLoad = scene;
    loadScene = true;
  }
  Show("scene_" + scene);
}

bool ADManager::Show(std::string_view viewName) {
  if (!rewardAD || !rewardAD->IsLoaded()) return false;
  // For this one showing; the close removes them.
  rewardedId_ = rewardAD->On(AdReportKind::Rewarded, [this](const AdReport& r) { HandleRewardBasedVideoRewarded(r); });
  closedId_ = rewardAD->On(AdReportKind::Closed, [this](const AdReport& r) { HandleRewardBasedVideoClosed(r); });
  if (!rewardAD->Show()) {
    rewardAD->Remove(rewardedId_);
    rewardAD->Remove(closedId_);
    rewardedId_ = closedId_ = 0;
    return false;
  }
  ++adsShown;
  PauseGame();
  if (adView) adView(viewName);
  return true;
}

// --- reports --------------------------------------------------------------------------

void ADManager::HandleRewardBasedVideoRewarded(const AdReport&) {
  ++adsRewarded;
  Game_Manager* profile = Game_Manager::instance;
  // The order decides the pay: a power-up first, then a scene, then gold. Any index from 0 up is a
  // power-up; kNoPower is negative.
  if (power >= 0) {
    // Kept in a local, because `power` is cleared before the calls that need the index.
    const int i = power;
    power = kNoPower;
    // The power-up enters the inventory before the level is asked to use it, so it is not lost if
    // no level does.
    if (profile) profile->AddPowerUps(static_cast<std::size_t>(i), 1);
    if (!activatePowerup || !activatePowerup(i)) Log::Once("ADManager.power", "ads: no level takes the power-up; it stays in the inventory");
  } else if (loadScene) {
    loadScene = false;
    Engine::Current().scenes().LoadScene(sceneToLoad);
  } else if (profile) {
    profile->AddGold(kGoldReward);
    profile->Save();
  } else {
    Log::Once("ADManager.profile", "ads: no profile; the gold video pays nothing");
  }
}

void ADManager::HandleRewardBasedVideoClosed(const AdReport&) {
  if (rewardAD) {
    rewardAD->Remove(rewardedId_);
    rewardAD->Remove(closedId_);
  }
  rewardedId_ = closedId_ = 0;
  power = kNoPower;
  loadScene = false;
  ResumeGame();
  RequestRewardVideo();
}

void ADManager::HandleRewardBasedVideoFailedToLoad(const AdReport& failed) {
  // The wait is used first and doubled after: failures in a row wait 2, 4, 8, 16, 32 and then 60
  // s, since 64 is cut to the maximum.
  retryLeft_ = backoff_;
  Log::Info("ads: load failed ({}); next try in {} s", failed.message, backoff_);
  backoff_ = std::min(backoff_ * 2, kMaxRetry);
}

// --- pause while a video plays ----------------------------------------------------------

void ADManager::PauseGame() {
  // A second call would save the 0 set below as the scale to return to, and the game would stay
  // frozen.
  if (pausedForVideo_) return;
  pausedForVideo_ = true;
  // A game already paused by something else saves 0 here and is still paused after the video,
  // unless the scale is raised meanwhile.
  timeScaleAfter_ = Time::timeScale();
  Time::SetTimeScale(0);
}

void ADManager::ResumeGame() {
  if (!pausedForVideo_) return;
  pausedForVideo_ = false;
  if (!Engine::HasCurrent()) return;
  // A reward handled in this same step (a power-up used at once) may have
  // started time again; that wins over what it was before the video.
  if (Time::timeScale() != 0) timeScaleAfter_ = Time::timeScale();
  Time::SetTimeScale(timeScaleAfter_);
}

void ADManager::FillReport(Json& report) const {
  if (instance.get() != this) return;
  report["adsShown"] = adsShown;
  report["adsRewarded"] = adsRewarded;
}

}  // namespace wb
