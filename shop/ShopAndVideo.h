#pragma once
// A level window offering the shop screen or a gold video; it closes itself
// either way (the video may find nothing loaded: the shine plays all the same).
#include "platform/Component.h"

namespace wb {

class ShopAndVideo : public Component {
 public:
  Ref<GameObject> shop;  // the shop window opened above the level's stack

  void Shop();
  void RequestAdd();
  void Exit();
};

}  // namespace wb
