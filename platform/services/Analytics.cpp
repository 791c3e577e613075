/*
 * Turns events and crash reports into log records, keeps them in a queue mirrored to the settings
 * store, and posts them from the front in batches. LogEvent and LogCrash build a record and Push
 * stores it; Update, called each frame, first settles the request that is out and then may send
 * the next. A batch is copied, not taken, so its records stay at the front of queue_ until
 * TakeAnswer removes them. inFlightCount_ and droppedInFlight_ track how much of that front still
 * belongs to the batch.
 */
#include "platform/services/Analytics.h"

#include <chrono>

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/services/Services.h"

namespace wb {

namespace {

constexpr int kInfo = 9, kFatal = 21;  // OpenTelemetry severity numbers

std::string NowNanos() {
  using namespace std::chrono;
  return std::to_string(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
}

std::string Cut(std::string_view s) { return std::string(s.substr(0, Analytics::kMaxText)); }

Json StringValue(std::string_view s) { return Json{{"stringValue", Cut(s)}}; }

Json Attribute(const Analytics::Param& p) {
  Json value;
  if (auto* s = std::get_if<std::string>(&p.value))
    value = StringValue(*s);
  else
    value = Json{{"intValue", std::to_string(std::get<long long>(p.value))}};  // int64 travels as text in OTLP JSON
  return Json{{"key", p.name}, {"value", std::move(value)}};
}

Json Record(int severity, std::string_view eventName, std::string_view body, const std::vector<Analytics::Param>& params) {
  Json attributes = Json::array();
  attributes.push_back(Attribute({"event.name", std::string(eventName)}));
  for (const auto& p : params) attributes.push_back(Attribute(p));
  std::string now = NowNanos();
  return Json{{"timeUnixNano", now},
              {"observedTimeUnixNano", now},
              {"severityNumber", severity},
              {"severityText", severity == kFatal ? "FATAL" : "INFO"},
              {"body", StringValue(body)},
              {"attributes", std::move(attributes)}};
}

// A status the collector will not take again: drop the batch rather than
// send it at every start.
bool Refused(int status) { return status >= 400 && status < 500 && status != 408 && status != 429; }

}  // namespace

bool Analytics::enabled() const { return Prefs::GetInt(kEnabledKey, 1) != 0; }

void Analytics::SetEnabled(bool on) {
  Prefs::SetInt(kEnabledKey, on ? 1 : 0);
  if (on) return;
  Load();
  queue_ = Json::array();
  // With the counts at zero, a late answer to a batch still out removes nothing from records
  // queued after statistics are turned on again.
  inFlightCount_ = droppedInFlight_ = 0;
  Store();
}

void Analytics::Load() const {
  if (loaded_) return;
  // Set before reading, so an empty or unreadable store is tried once and not at every call.
  loaded_ = true;
  std::string text = Prefs::GetString(kQueueKey);
  if (text.empty()) return;
  Json stored;
  std::string error;
  if (!JsonText::Parse(text, stored, &error) || !stored.is_array()) {
    Log::Warn("analytics: the stored queue is not readable ({}); it is dropped", error);
    return;
  }
  for (Json& r : stored)
    if (r.is_object() && queue_.size() < kMaxQueued) queue_.push_back(std::move(r));
}

// Writes the whole queue again at each change; an empty queue is stored as empty text, which Load
// takes as nothing to read.
void Analytics::Store() const { Prefs::SetString(kQueueKey, queue_.empty() ? std::string() : queue_.dump()); }

std::size_t Analytics::queued() const {
  Load();
  return queue_.size();
}

void Analytics::Push(Json record) {
  if (!enabled()) return;
  Load();
  if (queue_.size() >= kMaxQueued) {
    queue_.erase(queue_.begin());
    // The erased record was part of the batch that is out, as batches are cut from the front. With
    // 50 sent and 3 dropped since, TakeAnswer must remove 47, or it would delete 3 records that
    // were never sent.
    if (inFlightCount_ > droppedInFlight_) ++droppedInFlight_;
  }
  queue_.push_back(std::move(record));
  Store();
}

void Analytics::LogEvent(std::string_view name, const std::vector<Param>& params) {
  Push(Record(kInfo, name, name, params));
}

void Analytics::LogCrash(std::string_view report, const std::vector<Param>& params) {
  Push(Record(kFatal, "crash", report, params));
}

Json Analytics::Payload(const Json& records, std::string_view version) {
  Json resource = Json{{"attributes",
                        Json::array({Attribute({"service.name", std::string("wallbow")}),
                                     Attribute({"service.version", std::string(version)})})}};
  Json scope = Json{{"scope", Json{{"name", "wallbow.analytics"}}}, {"logRecords", records}};
  return Json{{"resourceLogs", Json::array({Json{{"resource", resource}, {"scopeLogs", Json::array({scope})}}})}};
}

void Analytics::Update(double nowSeconds) {
  if (inFlight_) {
    if (!inFlight_->done()) return;
    TakeAnswer(nowSeconds);
  }
  Services& services = Services::Get();
  // queued() also loads the stored queue, so queue_ is filled before the batch is cut from it
  // below.
  if (!services.online() || nowSeconds < nextSend_ || !enabled() || queued() == 0) return;
  std::size_t n = std::min(kBatch, queue_.size());
  Json batch(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
  HttpRequest req;
  req.method = "POST";
  req.url = services.Endpoint("/v1/logs");
  req.headers.emplace_back("Content-Type", "application/json");
  req.body = Payload(batch, WALLBOW_VERSION).dump();
  req.timeoutMs = timeoutMs;
  req.maxBytes = 64 * 1024;
  inFlight_ = services.http().Send(std::move(req));
  inFlightCount_ = n;
  droppedInFlight_ = 0;
}

void Analytics::TakeAnswer(double nowSeconds) {
  HttpResponse r = inFlight_->response();
  inFlight_.reset();
  // What is left of the batch at the front of the queue; zero when SetEnabled emptied it
  // meanwhile.
  std::size_t sent = inFlightCount_ > droppedInFlight_ ? inFlightCount_ - droppedInFlight_ : 0;
  inFlightCount_ = droppedInFlight_ = 0;
  bool taken = r.ok();
  if (!taken && r.completed() && Refused(r.status)) {
    Log::Warn("analytics: the collector refused {} records (status {}); they are dropped", sent, r.status);
    // A refused batch leaves the queue by the same path as an accepted one, but is not counted in
    // delivered_.
    taken = true;
  }
  if (!taken) {
    // Only a failure sets a wait; after an accepted or refused batch the next can go out in the
    // same Update.
    nextSend_ = nowSeconds + retrySeconds;
    Log::Once("analytics.send", "analytics: the records wait in the queue: " +
                                    (r.completed() ? "status " + std::to_string(r.status) : r.error));
    return;
  }
  sent = std::min(sent, queue_.size());
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(sent));
  if (r.ok()) delivered_ += sent;
  Store();
}

}  // namespace wb
