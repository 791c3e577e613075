/*
 * Runs the remote values' start-up as a chain of coroutines: dependency check, defaults, fetch,
 * activation, then the copy into plain fields. `canContinue` opens those fields to the profile
 * through ProfileValues at the end of the chain. Update hangs a hook on the profile that leads to
 * ProfileValues, and OnDestroy takes it off. Only the instance that won the claim in Awake does
 * any of this.
 */
#include "services/RemoteConfigMain.h"

#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

namespace wb {

Ref<RemoteConfigMain> RemoteConfigMain::instance;

namespace {

using Status = RemoteValues::LastFetchStatus;
using Reason = RemoteValues::FetchFailureReason;
// The order is the index in powerUpCost: "ammo_cost" fills powerUpCost[2]. Reordering the keys
// would give power-ups each other's prices.
constexpr const char* kCostKeys[6] = {"ninja_cost", "tnt_cost", "ammo_cost", "gravity_cost", "dancer_cost", "archers_cost"};

// Each key that SetUpKeys reads has an entry here; a key added there needs one too, or it has no
// default to fall back on.
std::vector<std::pair<std::string, RemoteValues::Value>> Defaults(const std::string& version) {
  return {{"main_title_name", std::string("Radove")},
          {"ninja_cost", 1500},
          {"tnt_cost", 800},
          {"ammo_cost", 500},
          {"gravity_cost", 1000},
          {"dancer_cost", 1800},
          {"archers_cost", 1200},
          {"camPathVelocity", 6},
          {"cross_promotion", std::string(" ")},
          {"version", version},
          {"actual_version", 0.1},
          {"ninja_life_time", 15},
          {"archers_life_time", 15},
          {"reward_amount", 200},
          {"pig_reward", 10},
          {"apple_reward", 20}};
}

// Takes milliseconds since 1970 and drops the fraction of a second: 1500 gives "1970-01-01
// 00:00:01 UTC". That form is 23 characters for a four-digit year, so the buffer has room to
// spare.
std::string TimeText(std::int64_t ms) {
  std::time_t s = static_cast<std::time_t>(ms / 1000);
  char buf[32];
  std::tm tm{};
  gmtime_r(&s, &tm);
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return buf;
}

}  // namespace

int RemoteConfigMain::Truncate(double v) {
  // Not a number fails both comparisons below and would reach the cast, so it is taken out first.
  if (std::isnan(v)) return 0;
  // The ends are tested before the cast, because converting a double outside the int range is
  // undefined behaviour: 3e9 gives 2147483647 where int has 32 bits.
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(std::trunc(v));
}

// A second copy gets false here and then neither fetches, hooks the profile nor writes to the
// report.
void RemoteConfigMain::Awake() { primary_ = ClaimPersistentInstance(instance, this); }

void RemoteConfigMain::Start() {
  if (primary_) StartCoroutine(CheckDependencies());
}

// The check answers asynchronously; its continuation runs here, a frame later.
Routine RemoteConfigMain::CheckDependencies() {
  co_await NextFrame();
  RemoteValues& remote = Services::Get().remote();
  dependencyStatus = static_cast<int>(remote.CheckDependencies());
  // Any status but 0 ends the chain here: no defaults are registered, SetUpKeys does not run and
  // `canContinue` stays false, so ProfileValues goes on returning null.
  if (dependencyStatus != 0) {
    std::string notice = std::string("Could not resolve all remote configuration dependencies: ") +
                         RemoteValues::Name(remote.CheckDependencies());
    if (auto* text = GetComponentInChildren<ui::Text>(true)) text->text = notice;
    Log::Error("{}", notice);
    FetchComplete(Finished::Succeeded);  // the check finished; no fetch follows
    co_return;
  }
  StartCoroutine(StartConfig());
}

Routine RemoteConfigMain::StartConfig() {
  RemoteValues& remote = Services::Get().remote();
  // Registered before the fetch, so that the keys have values to read even if the fetch fails.
  remote.SetDefaults(Defaults(appVersion));
  remote.Fetch(0);  // always ask the server
  co_await NextFrame();
  while (remote.Poll() == RemoteValues::TaskState::Running) co_await NextFrame();
  // Said of the fetch itself: a fetch that failed is never "completed successfully".
  FetchComplete(remote.state() == RemoteValues::TaskState::Succeeded ? Finished::Succeeded
                : remote.state() == RemoteValues::TaskState::Canceled ? Finished::Canceled
                                                                       : Finished::Faulted);
  remote.ActivateFetched();
  // Runs whatever the fetch's outcome was: after a failure the fields are still filled from the
  // values at hand.
  SetUpKeys();
  // From here ProfileValues returns a pointer instead of null, so the fields must be filled before
  // this line.
  canContinue = true;
  co_await NextFrame();
}

void RemoteConfigMain::SetUpKeys() {
  const RemoteValues& r = Services::Get().remote();
  titleName = r.GetString("main_title_name");
  powerUpCost.assign(6, 0);
  // The prices are read as doubles and cut to whole numbers, so 799.9 becomes 799 and not 800.
  for (int i = 0; i < 6; ++i) powerUpCost[i] = Truncate(r.GetDouble(kCostKeys[i]));
  camPathVelocity = static_cast<float>(r.GetDouble("camPathVelocity"));
  moreGames = r.GetString("cross_promotion");
  versionCode = r.GetString("version");
  actualVersion = r.GetDouble("actual_version");
  ninjaLifeTime = Truncate(r.GetDouble("ninja_life_time"));
  archersLifeTime = Truncate(r.GetDouble("archers_life_time"));
  rewardAmount = Truncate(r.GetDouble("reward_amount"));
  pigReward = Truncate(r.GetDouble("pig_reward"));
  appleReward = Truncate(r.GetDouble("apple_reward"));
  // A copy, taken last: a later change to the public fields does not reach the profile unless
  // SetUpKeys runs again. The order must match the members of RemoteProfileValues.
  profile_ = {powerUpCost, ninjaLifeTime, archersLifeTime, moreGames, versionCode};
}

// Logs two things: the outcome the caller passes in, and the state that the remote values
// themselves report for the last fetch.
void RemoteConfigMain::FetchComplete(Finished task) {
  // Without services these lines say nothing a player needs: the one line of
  // the services' set-up is enough.
  const bool quiet = !Services::Get().online();
  // Offline the same lines go out at debug level instead of being dropped.
  auto say = [quiet](const std::string& line) {
    if (quiet)
      Log::Debug("{}", line);
    else
      Log::Info("{}", line);
  };
  say(task == Finished::Canceled  ? "Fetch canceled."
      : task == Finished::Faulted ? "Fetch encountered an error."
                                  : "Fetch completed successfully!");
  RemoteValues& remote = Services::Get().remote();
  const RemoteValues::FetchInfo& info = remote.info();
  switch (info.lastFetchStatus) {
    case Status::Pending:
      say("Latest Fetch call still pending.");
      break;
    case Status::Failure:
      if (info.lastFetchFailureReason == Reason::Throttled)
        say("Fetch throttled until " + TimeText(info.throttledEndTimeMs));
      else if (info.lastFetchFailureReason == Reason::Error)
        say("Fetch failed for unknown reason");
      break;
    case Status::Success:
      remote.ActivateFetched();
      say("Remote data loaded and ready (last fetch time " + TimeText(info.fetchTimeMs) + ").");
      break;
  }
}

void RemoteConfigMain::Update() {
  // Checked each frame, so a profile that appears later, or a new one with an empty hook, is
  // served too. The hook looks `instance` up when it is called and holds no pointer to this
  // object.
  if (!primary_) return;
  // The profile may come after this object (it is made by the first scene).
  if (Game_Manager* profile = Game_Manager::instance.get(); profile && !profile->hooks.remote)
    profile->hooks.remote = [] { return instance ? instance->ProfileValues() : nullptr; };
}

void RemoteConfigMain::OnDestroy() {
  // A copy that lost the claim must not take away the hook that the live instance installed.
  if (!primary_) return;
  if (Game_Manager::instance) Game_Manager::instance->hooks.remote = nullptr;
  if (instance.get() == this) instance = nullptr;
}

void RemoteConfigMain::FillReport(Json& report) const {
  // Only the claimed instance writes, so a second copy cannot overwrite these keys.
  if (!primary_) return;
  report["remoteStatus"] = Services::Get().remote().statusText();
  // These are the prices the profile holds, not the fetched ones, at most six; without a profile
  // the list is empty.
  Json prices = Json::array();
  if (Game_Manager* profile = Game_Manager::instance.get())
    for (std::size_t i = 0; i < profile->powerUps.size() && i < 6; ++i) prices.push_back(profile->powerUps[i].price);
  report["powerUpCost"] = prices;
}

}  // namespace wb
