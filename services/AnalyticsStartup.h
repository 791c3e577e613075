#pragma once
// Checks the analytics service's dependencies when created and logs a failure.
#include "platform/Component.h"

namespace wb {

class AnalyticsStartup : public Component {
 public:
  void Awake() override;
};

}  // namespace wb
