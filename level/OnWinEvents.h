#pragma once
// The win parade: every 60th frame step after the win, a celebrating
// villager walks out of each parade door toward the next point on the
// other side, while both sides still have a point at that index.
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

namespace wb {

class OnWinEvents : public Component {
 public:
  Ref<GameObject> leftPoint, rightPoint;  // their children are the destinations
  Ref<GameObject> rightDoor, leftDoor;
  Template villager;
  int every = 60;                         // frame steps between pairs

  std::vector<Ref<GameObject>> right, left;  // each begins with the parent itself
  bool win = false;
  int r = 1, l = 1;
  int index = 0;

  void Start() override;
  void Update() override;

 private:
  void Send(const Ref<GameObject>& door, const Ref<GameObject>& facing, const Ref<GameObject>& to);
};

}  // namespace wb
