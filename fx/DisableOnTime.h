#pragma once
// A flash: each time its object is switched on, it switches it off again
// half a second later. Switched on anew within that half second, the first
// call still ends it on time, and the second ends it once more.
#include "platform/Component.h"

namespace wb {

class DisableOnTime : public Component {
 public:
  static constexpr float kShownFor = 0.5f;  // seconds of game time

  // Shows `flash` from the start again (off, then on), so its timer restarts.
  static void Flash(GameObject* flash);

  void OnEnable() override;
  void _DisableOnTime();
};

}  // namespace wb
