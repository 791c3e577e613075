#pragma once
// The one controller of rewarded videos, alive for the whole run. It keeps
// one video loaded, shows it on request and pays what the request asked for
// when the video reports its reward: 200 gold, one power-up used at once, or
// a scene opened directly. Every close loads the next video. A load that
// finds no video is tried again after 2, 4, 8 ... up to 60 s (unscaled), so
// one failure does not leave videos dead for the rest of the run.
#include <functional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Reportable.h"
#include "platform/ads/RewardedVideo.h"

namespace wb {

class ADManager : public Component, public Reportable {
 public:
  static Ref<ADManager> instance;

  static constexpr int kNoPower = -4;
  static constexpr int kGoldReward = 200;
  static constexpr double kFirstRetry = 2, kMaxRetry = 60;  // s
  static constexpr const char* kTestUnit = "house-test-rewarded";

  std::string Reward_Video = "house-rewarded";  // ad unit of the account
  bool test = true;                             // the backend's test unit replaces it
  RewardedVideo* rewardAD = nullptr;
  std::string sceneToLoad;
  bool loadScene = false;
  int power = kNoPower;

  // Hooks the scenes wire (the folders this one may not reach):
  // one power-up used at once in the running level; false when no level takes it.
  std::function<bool(int)> activatePowerup;
  // The analytics ad view, with its level-name parameter.
  std::function<void(std::string_view)> adView;

  // --- requests ---
  void Display_Reward_Video(const std::string& scene);
  void RewardPower(int i);
  void Display_Minigame_Reward(const std::string& scene);
  void RequestRewardVideo();

  // --- the video's reports ---
  void HandleRewardBasedVideoRewarded(const AdReport& reward);
  void HandleRewardBasedVideoClosed(const AdReport& closed);
  void HandleRewardBasedVideoFailedToLoad(const AdReport& failed);

  int adsShown = 0, adsRewarded = 0;
  double retryIn() const { return retryLeft_; }  // s until the next try; < 0: none due
  double nextBackoff() const { return backoff_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void FillReport(Json& report) const override;

 private:
  bool Show(std::string_view viewName);
  void PauseGame();
  void ResumeGame();

  int rewardedId_ = 0, closedId_ = 0, failedId_ = 0, loadedId_ = 0;
  double retryLeft_ = -1;
  double backoff_ = kFirstRetry;
  bool pausedForVideo_ = false;
  float timeScaleAfter_ = 1;
};

}  // namespace wb
