#pragma once
// The bowling run: pins still standing (`targets`), the arrows left on the
// bow. All pins gone wins, paying pins x (arrows left + 1); the last arrow
// leaves 5 s for the pins to fall before the run is lost. From two arrows
// down the stars follow the arrows left.
#include "platform/Component.h"

namespace wb {

class BowlingManager : public Component {
 public:
  static Ref<BowlingManager> instance;

  int initTargets = 0;
  int targets = 10;
  bool shootOnce = true;

  static constexpr float kLoseDelay = 5;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine LoseRoutine();
  RoutineId loseRoutine_ = 0;
};

}  // namespace wb
