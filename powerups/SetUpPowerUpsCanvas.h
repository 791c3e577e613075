#pragma once
// The level's power-up window: numbers the power-up buttons below it ("0",
// "1", ..., the power-up each one offers) and sets each one up; its exit ends the
// window's pause.
#include "platform/Component.h"

namespace wb {

class SetUpPowerUpsCanvas : public Component {
 public:
  void Start() override;
  void ExitWindow();
};

}  // namespace wb
