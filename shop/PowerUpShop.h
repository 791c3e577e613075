#pragma once
// On the shop row: names every item button after its index and initialises
// it, one per record of the profile's power-up table.
#include "platform/Component.h"

namespace wb {

class PowerUpShop : public Component {
 public:
  void Start() override;
};

}  // namespace wb
