#pragma once
// The backend of tests and of runs without a video network: a load answers
// after `latency` seconds, filled with probability `fill` (its own seeded
// generator), and failures can be forced. A shown video plays until the
// test says how it ended: Finish (watched: reward, then close) or Abandon
// (closed early: no reward).
#include <random>
#include <string>

#include "platform/ads/RewardedVideo.h"

namespace wb {

class HeadlessVideoBackend : public RewardedVideoBackend {
 public:
  explicit HeadlessVideoBackend(AdsOptions options = {});

  void Load(const std::string& unitId, const Post& post) override;
  void Show(const Post& post) override;
  void Tick(float unscaledDt) override;
  const char* name() const override { return "headless"; }

  // --- Driving it (tests) ---
  int failNextLoads = 0;  // the next n loads fail whatever the fill
  void Finish();          // the showing video was watched to its end
  void Abandon();         // the showing video was closed before its end
  bool showing() const { return showing_; }
  const std::string& lastUnit() const { return unit_; }
  int loads() const { return loads_; }
  AdsOptions options;

 protected:
  Post showPost_;
  bool showing_ = false;

 private:
  Post loadPost_;
  double loadLeft_ = -1;  // s until the pending load answers; < 0: none
  std::string unit_;
  int loads_ = 0;
  std::mt19937 fillRandom_;
};

}  // namespace wb
