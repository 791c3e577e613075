/*
 * Lets a server override built-in values, in three layers: defaults_ from the program, activated_
 * that the getters prefer, and fetched_ that waits unseen until ActivateFetched moves it over.
 * Fetch starts a request, Poll takes its answer on a later call, and TakeResponse filters the body
 * against the defaults. SetDefaults must therefore come before the answer is taken, as keys
 * without a default are ignored. It also loads the values an earlier run activated, which the
 * getters do not do themselves. A failed fetch leaves activated_ as it was.
 */
#include "platform/services/RemoteValues.h"

#include <chrono>

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/services/Services.h"
#include "platform/services/WebAddress.h"

namespace wb {

namespace {

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Only text and number are told apart, so a default of int 2 accepts 2.5 from the server.
bool SameKind(const RemoteValues::Value& def, const Json& v) {
  if (std::holds_alternative<std::string>(def)) return v.is_string();
  return v.is_number();
}

// Whole numbers lose their fraction, so 3.0 reads "3", while 0.5 goes through the JSON writer and
// reads "0.5".
std::string NumberText(double v) {
  if (v == static_cast<double>(static_cast<long long>(v)) && v > -1e15 && v < 1e15)
    return std::to_string(static_cast<long long>(v));
  return Json(v).dump();
}

}  // namespace

const char* RemoteValues::Name(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavilableMissing: return "UnavilableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    default: return "UnavailableOther";
  }
}

// Replaces the whole list, so pointers from an earlier DefaultOf end here. The stored values are
// loaded on the first call only.
void RemoteValues::SetDefaults(std::vector<std::pair<std::string, Value>> defaults) {
  defaults_ = std::move(defaults);
  LoadActivated();
}

// The values of the last activation, as an earlier run stored them; text
// that is not an object of numbers and texts is dropped whole.
void RemoteValues::LoadActivated() {
  if (loaded_) return;
  loaded_ = true;
  std::string text = Prefs::GetString(kValuesKey);
  if (text.empty()) return;
  Json stored;
  std::string error;
  if (!JsonText::Parse(text, stored, &error) || !stored.is_object()) {
    Log::Warn("remote values: the stored values are not readable ({}); starting from the defaults", error);
    return;
  }
  // Kinds are not compared with the defaults here, which is why the getters check the kind again.
  for (auto& [k, v] : stored.items())
    if (v.is_number() || v.is_string()) activated_[k] = v;
  activatedEtag_ = Prefs::GetString(kEtagKey);
}

const RemoteValues::Value* RemoteValues::DefaultOf(std::string_view key) const {
  for (const auto& [k, v] : defaults_)
    if (k == key) return &v;
  return nullptr;
}

void RemoteValues::Fetch(double cacheExpirationSeconds) {
  LoadActivated();
  // One request at a time: a second call leaves the running one and its state alone.
  if (state_ == TaskState::Running) return;
  Services& services = Services::Get();
  std::int64_t now = NowMs();
  fetched_ = Json();
  if (!services.online()) {
    state_ = TaskState::Faulted;
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    statusText_ = "offline";
    return;
  }
  // Checked before the cache age, so a server that asked for a pause is not called even with an
  // expiration of 0.
  if (now < info_.throttledEndTimeMs) {
    state_ = TaskState::Faulted;
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    statusText_ = "failure: throttled";
    return;
  }
  if (info_.fetchTimeMs > 0 && now - info_.fetchTimeMs < cacheExpirationSeconds * 1000) {
    state_ = TaskState::Succeeded;  // young enough: what was fetched stands
    return;
  }
  HttpRequest req;
  req.url = url_ = services.Endpoint("/remote-config.json");
  req.timeoutMs = timeoutMs;
  req.maxBytes = kMaxBody;
  req.headers.emplace_back("Accept", "application/json");
  // A 304 answer has no body and means "keep what you have", so the ETag is sent only when there
  // are activated values to keep.
  if (!activatedEtag_.empty() && !activated_.empty()) req.headers.emplace_back("If-None-Match", activatedEtag_);
  task_ = services.http().Send(std::move(req));
  state_ = TaskState::Running;
  info_.lastFetchStatus = LastFetchStatus::Pending;
  statusText_ = "pending";
}

RemoteValues::TaskState RemoteValues::Poll() {
  if (state_ != TaskState::Running || !task_ || !task_->done()) return state_;
  // Taking the task out releases it once handled, while the local pointer keeps the response valid
  // during the call.
  HttpTaskPtr task = std::move(task_);
  TakeResponse(task->response(), NowMs());
  return state_;
}

// Ends a fetch without touching the activated values or the time of the last good fetch, so the
// cache age still counts from that one.
void RemoteValues::Fail(FetchFailureReason reason, std::string why) {
  state_ = TaskState::Faulted;
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.lastFetchFailureReason = reason;
  statusText_ = "failure: " + why;
  Log::Warn("remote values: {} {}; using {}", RedactedAddress(url_), why,
            activated_.empty() ? "the defaults" : "the values activated before");
}

void RemoteValues::TakeResponse(const HttpResponse& r, std::int64_t nowMs) {
  if (!r.completed()) return Fail(FetchFailureReason::Error, r.error);
  if (r.status == 304) {
    // The activated values become the fetched ones, so ActivateFetched works as after a full
    // answer, finds no difference and returns false.
    fetched_ = activated_;
    fetchedEtag_ = activatedEtag_;
    state_ = TaskState::Succeeded;
    info_ = {LastFetchStatus::Success, FetchFailureReason::Invalid, nowMs, 0};
    statusText_ = "success";
    Log::Info("remote values: not modified since the last activation");
    return;
  }
  if (r.status == 429) {
    // A missing (-1) or zero Retry-After counts as 60 seconds; with 120 the next request can go
    // out 120000 ms from now. This is set before Fail, which leaves it in place.
    info_.throttledEndTimeMs = nowMs + 1000LL * (r.retryAfterSeconds > 0 ? r.retryAfterSeconds : 60);
    return Fail(FetchFailureReason::Throttled, "answered 429 (throttled)");
  }
  if (r.status != 200) return Fail(FetchFailureReason::Error, "answered " + std::to_string(r.status));
  Json body;
  std::string error;
  if (!JsonText::Parse(r.body, body, &error)) return Fail(FetchFailureReason::Error, "sent malformed JSON (" + error + ")");
  if (!body.is_object()) return Fail(FetchFailureReason::Error, "sent JSON that is not an object");

  // Keys we know, with the type of their default; a wrong type keeps what the key had.
  Json next = Json::object();
  std::string wrong;
  for (auto& [k, v] : body.items()) {
    const Value* def = DefaultOf(k);
    if (!def) continue;
    if (SameKind(*def, v)) {
      next[k] = v;
    } else {
      wrong += (wrong.empty() ? "" : ", ") + k;
      // If activated_ holds speed 4 and the server sends "fast" for a numeric default of 3, next
      // keeps 4. With nothing activated the key is left out and the default 3 answers.
      if (auto old = activated_.find(k); old != activated_.end()) next[k] = *old;
    }
  }
  fetched_ = std::move(next);
  fetchedEtag_ = r.etag;
  state_ = TaskState::Succeeded;
  info_ = {LastFetchStatus::Success, FetchFailureReason::Invalid, nowMs, 0};
  statusText_ = "success";
  if (wrong.empty())
    Log::Info("remote values: fetched {} values", fetched_.size());
  else
    Log::Warn("remote values: fetched {} values; {} had the wrong type and keep their earlier value", fetched_.size(),
              wrong);
}

bool RemoteValues::ActivateFetched() {
  // Null means nothing is waiting. An empty object is different: it is a valid answer that clears
  // every override.
  if (fetched_.is_null()) return false;
  // Compared before the moves below. A new ETag alone counts as a change, since it must be stored
  // for the next If-None-Match.
  bool changed = fetched_ != activated_ || fetchedEtag_ != activatedEtag_;
  activated_ = std::move(fetched_);
  activatedEtag_ = std::move(fetchedEtag_);
  fetched_ = Json();
  if (changed) {
    SettingsStore::Batch batch(Prefs::store());
    // The values and their ETag are stored as a pair; an ETag beside other values would let a 304
    // confirm the wrong ones.
    Prefs::SetString(kValuesKey, activated_.dump());
    Prefs::SetString(kEtagKey, activatedEtag_);
  }
  return changed;
}

// An activated text is passed over in favour of the default; an unknown key or a text default
// gives 0.
double RemoteValues::GetDouble(std::string_view key) const {
  if (auto it = activated_.find(key); it != activated_.end() && it->is_number()) return it->get<double>();
  const Value* def = DefaultOf(key);
  if (!def) return 0;
  if (auto* i = std::get_if<int>(def)) return *i;
  if (auto* d = std::get_if<double>(def)) return *d;
  return 0;
}

std::string RemoteValues::GetString(std::string_view key) const {
  if (auto it = activated_.find(key); it != activated_.end()) {
    if (it->is_string()) return it->get<std::string>();
    // Numbers are served as text too, so an activated 5 reads "5" whatever the kind of the
    // default.
    if (it->is_number()) return NumberText(it->get<double>());
  }
  const Value* def = DefaultOf(key);
  if (!def) return "";
  if (auto* s = std::get_if<std::string>(def)) return *s;
  if (auto* i = std::get_if<int>(def)) return std::to_string(*i);
  return NumberText(std::get<double>(*def));
}

}  // namespace wb
