#pragma once
// Remote values: a table of typed defaults, one fetch of
// GET {base}/remote-config.json (a JSON object of key -> number or text), and
// an activation that makes the fetched values the ones read. The activated
// values and their ETag are kept in the settings store, so the next start
// begins from them and asks the server with If-None-Match. A failed fetch
// (no server, time-out, error status, bad body, huge body) changes nothing
// and logs one line; a value of the wrong type keeps what that key had.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Json.h"
#include "platform/services/Http.h"

namespace wb {

class RemoteValues {
 public:
  using Value = std::variant<int, double, std::string>;
  // The dependency check's answers; 0 means the service can run.
  enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavilableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
  };
  static const char* Name(DependencyStatus s);
  enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
  enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
  struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;  // no fetch yet
    std::int64_t fetchTimeMs = 0;         // Unix time of the last successful fetch
    std::int64_t throttledEndTimeMs = 0;  // no fetch before this (the server's Retry-After)
  };
  enum class TaskState { Idle, Running, Succeeded, Faulted, Canceled };

  static constexpr const char* kValuesKey = "remote_config_values";
  static constexpr const char* kEtagKey = "remote_config_etag";
  static constexpr std::size_t kMaxBody = 64 * 1024;

  int timeoutMs = 5000;
  // What the dependency check answers (a headless run may be told otherwise).
  DependencyStatus dependencyResult = DependencyStatus::Available;

  DependencyStatus CheckDependencies() const { return dependencyResult; }
  // Registers the defaults with their types; reads the activated values kept in the store.
  void SetDefaults(std::vector<std::pair<std::string, Value>> defaults);
  // Asks the server unless the last successful fetch is younger than
  // `cacheExpirationSeconds`; without services the task faults at once.
  void Fetch(double cacheExpirationSeconds);
  // Takes the answer when it has come; call once per frame while Running.
  TaskState Poll();
  TaskState state() const { return state_; }
  // The fetched values become the ones read, and are stored. False when nothing new was fetched.
  bool ActivateFetched();

  // The activated value, else the default; a number read as text gives its
  // decimal form, text read as a number gives 0.
  double GetDouble(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  const FetchInfo& info() const { return info_; }
  // For the run report: "success", "pending", "not fetched", "offline" or
  // "failure: <why>".
  const std::string& statusText() const { return statusText_; }

 private:
  void LoadActivated();
  void TakeResponse(const HttpResponse& r, std::int64_t nowMs);
  void Fail(FetchFailureReason reason, std::string why);
  const Value* DefaultOf(std::string_view key) const;

  std::vector<std::pair<std::string, Value>> defaults_;
  Json activated_ = Json::object();
  std::string activatedEtag_;
  Json fetched_;  // null when nothing is waiting to be activated
  std::string fetchedEtag_;
  bool loaded_ = false;
  HttpTaskPtr task_;
  std::string url_;
  TaskState state_ = TaskState::Idle;
  FetchInfo info_;
  std::string statusText_ = "not fetched";
};

}  // namespace wb
