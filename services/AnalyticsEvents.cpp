/*
 * Turns game events into named analytics events with parameters, all passed through Send to the
 * shared analytics service. Awake claims `instance` and keeps its object across scene loads;
 * Update then gives the service the real time each frame. Text arguments are copied into strings,
 * so callers' views need only last for the call.
 */
#include "services/AnalyticsEvents.h"

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/services/Services.h"

namespace wb {

Ref<AnalyticsEvents> AnalyticsEvents::instance;

namespace {
using Param = Analytics::Param;
void Send(std::string_view event, const std::vector<Param>& params) {
  Services::Get().analytics().LogEvent(event, params);
}
}  // namespace

std::string AnalyticsEvents::LevelName(int levelNumber) { return "level" + std::to_string(levelNumber); }

void AnalyticsEvents::Awake() {
  if (instance && instance.get() != this) {
    Destroy(this);  // the object stays: only this sender goes
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void AnalyticsEvents::Update() {
  if (instance.get() != this) return;
  Services::Get().analytics().Update(Time::realtimeSinceStartup());
}

void AnalyticsEvents::OnDestroy() {
  // A duplicate is destroyed too, and must not clear the reference to the sender still in use.
  if (instance.get() == this) instance = nullptr;
}

void AnalyticsEvents::LevelStart(std::string_view lvl) { Send(kLevelStart, {{kParamLevel, std::string(lvl)}}); }

void AnalyticsEvents::LevelEnd(std::string_view lvl, bool success) {
  // Success is sent as the integer 1 or 0.
  Send(kLevelEnd, {{kParamLevel, std::string(lvl)}, {kParamSuccess, success ? 1LL : 0LL}});
}

void AnalyticsEvents::EventSpendVirtualCurrency(std::string_view itemName) {
  Send(kSpendVirtualCurrency, {{kParamItemName, std::string(itemName)}});
}

void AnalyticsEvents::AdView(std::string_view scene) { Send("ad_view", {{kParamLevelName, std::string(scene)}}); }

void AnalyticsEvents::OnShareEvent() { Send("game_shared", {{kParamCreativeName, std::string("shared")}}); }

void AnalyticsEvents::ShowCrosspromo(std::string_view name) { Send("open_game", {{kParamItemName, std::string(name)}}); }

void AnalyticsEvents::FillReport(Json& report) const {
  // A duplicate waiting for removal adds nothing to the report.
  if (instance.get() != this) return;
  report["eventsQueued"] = Services::Get().analytics().queued();
}

}  // namespace wb
