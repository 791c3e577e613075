#pragma once
// Analytics as OpenTelemetry log records, sent in batches as OTLP over HTTP
// with JSON (POST {base}/v1/logs), so any collector takes them. Records wait
// in a bounded queue kept in the settings store (the oldest go first past
// the bound) and leave when a server is there, at a later start if need be;
// a record leaves the queue only when the server has taken it. The game
// never waits on a send. With statistics off nothing is queued or sent and
// the queue is emptied.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Json.h"
#include "platform/services/Http.h"

namespace wb {

class Analytics {
 public:
  struct Param {
    std::string name;
    std::variant<std::string, long long> value;
  };

  static constexpr const char* kQueueKey = "analytics_queue";
  static constexpr const char* kEnabledKey = "statistics";  // 1 on (the default), 0 off
  static constexpr std::size_t kMaxQueued = 500;  // records; about 150 KiB in the store at most
  static constexpr std::size_t kBatch = 50;       // records per request
  static constexpr std::size_t kMaxText = 16 * 1024;  // one attribute or body, bytes

  int timeoutMs = 5000;
  float retrySeconds = 30;  // after a failed send

  bool enabled() const;
  void SetEnabled(bool on);  // stored; off empties the queue
  // One INFO record: body and "event.name" = name, then the parameters as attributes.
  void LogEvent(std::string_view name, const std::vector<Param>& params);
  // One FATAL record for a crash of an earlier run: the report as its body.
  void LogCrash(std::string_view report, const std::vector<Param>& params);
  // Sends a batch when one is due and takes the answer of the last one; once per frame.
  void Update(double nowSeconds);

  std::size_t queued() const;
  std::size_t delivered() const { return delivered_; }  // records taken by the server in this run
  bool sending() const { return inFlight_ != nullptr; }
  // The request body for these records (tests read it back).
  static Json Payload(const Json& records, std::string_view version);

 private:
  void Load() const;
  void Push(Json record);
  void Store() const;
  void TakeAnswer(double nowSeconds);

  mutable bool loaded_ = false;
  mutable Json queue_ = Json::array();
  HttpTaskPtr inFlight_;
  std::size_t inFlightCount_ = 0;
  std::size_t droppedInFlight_ = 0;  // oldest records dropped while a batch was out
  double nextSend_ = 0;
  std::size_t delivered_ = 0;
};

}  // namespace wb
