#pragma once
// A window of the level: open the shop screen, or watch a gold video.
#include "platform/Component.h"

namespace wb {

class ShopAndVideo : public Component {
 public:
  Ref<GameObject> shop;  // the level's shop window

  void Shop();
  void RequestAdd();
  void Exit();
};

}  // namespace wb
