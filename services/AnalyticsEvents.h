#pragma once
// The one analytics sender: lives for the whole run and turns each report
// into one event with its parameters (platform/services/Analytics.h queues
// and sends them). Callers reach it through `instance` and report only when
// it exists. A second sender removes only its own component.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Reportable.h"

namespace wb {

class AnalyticsEvents : public Component, public Reportable {
 public:
  static Ref<AnalyticsEvents> instance;

  // Event and parameter names, as common analytics stores name them.
  static constexpr const char* kLevelStart = "level_start";
  static constexpr const char* kLevelEnd = "level_end";
  static constexpr const char* kSpendVirtualCurrency = "spend_virtual_currency";
  static constexpr const char* kParamLevel = "level";
  static constexpr const char* kParamSuccess = "success";
  static constexpr const char* kParamItemName = "item_name";
  static constexpr const char* kParamLevelName = "level_name";
  static constexpr const char* kParamCreativeName = "creative_name";

  // "level" followed by the number's digits: 12 -> "level12".
  static std::string LevelName(int levelNumber);

  void LevelStart(std::string_view lvl);
  void LevelEnd(std::string_view lvl, bool success);
  void EventSpendVirtualCurrency(std::string_view itemName);
  void AdView(std::string_view scene);
  void OnShareEvent();
  void ShowCrosspromo(std::string_view name);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void FillReport(Json& report) const override;
};

}  // namespace wb
