#pragma once
// Keeps a few zombies walking through the menu village: a pool of inactive
// zombies, one sent out from a random child point every few seconds.
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

namespace wb {

class MenuSpawn : public Component {
 public:
  float minumTime = 2, maxTime = 6;  // seconds between two zombies
  std::vector<Ref<GameObject>> positions;  // [0] is the spawner itself, never used as a point
  float timeIndex = 0, t = 0;
  Template zombie;
  int poolSize = 20;
  std::vector<Ref<GameObject>> poolObject;
  int index = 0;

  void Start() override;
  void Update() override;
};

}  // namespace wb
