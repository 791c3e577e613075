#pragma once
// A figure of the whack gallery: it waits below, rises with a new picture,
// stays up a while and sinks again. A zombie struck pays 5 gold and a point
// and is gone; anything else struck loses the run.
#include <array>

#include "common/MiniGameInteraction.h"
#include "platform/Template.h"

namespace wb {

class WakaZombie : public MiniGameInteraction {
 public:
  Template explosion;
  std::array<Ref<GameObject>, 2> aspect;  // 0 zombie, 1 other
  float timeTo = 2;     // seconds up
  float velocity = 4;   // rise and sink speed
  bool isZombie = true;
  float waitIndex = 1;  // seconds to wait below
  float waitTimer = 0;
  float upIndex = 0;
  bool read = false;    // a rise is in progress
  bool up = true;

  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
  void Switch();
  void Switched();
};

}  // namespace wb
