#pragma once
// The one component that talks to the remote values: lives for the whole
// run, registers a default for every key, fetches once at start, activates
// and copies the values into plain fields that others read through
// `instance` (the profile's prices and life times, the pig's and the apple's
// arrows, the win camera's speed, the cross-promotion list, the newest
// version). Fields are 0 or empty until the values are read.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Reportable.h"
#include "profile/Game_Manager.h"

namespace wb {

class RemoteConfigMain : public Component, public Reportable {
 public:
  static Ref<RemoteConfigMain> instance;

  std::string titleName;
  std::vector<int> powerUpCost;  // six, in power-up table order; empty until read
  float camPathVelocity = 0;
  std::string moreGames;
  std::string versionCode;
  double actualVersion = 0;
  int ninjaLifeTime = 0;
  int archersLifeTime = 0;
  int rewardAmount = 0;
  int pigReward = 0;
  int appleReward = 0;
  int dependencyStatus = 7;  // unavailable for another reason, until the check answers
  bool canContinue = false;
  // The running version: the default of "version", so no update is offered by default.
  std::string appVersion = WALLBOW_VERSION;

  // A remote number as an integer field: towards zero (999.9 -> 999), stopping
  // at the ends of the int range; not a number reads 0.
  static int Truncate(double v);
  void SetUpKeys();
  // The values the profile reads; null until they are read.
  const RemoteProfileValues* ProfileValues() const { return canContinue ? &profile_ : nullptr; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void FillReport(Json& report) const override;

 private:
  enum class Finished { Canceled, Faulted, Succeeded };
  Routine CheckDependencies();
  Routine StartConfig();
  void FetchComplete(Finished task);

  bool primary_ = false;
  RemoteProfileValues profile_;
};

}  // namespace wb
