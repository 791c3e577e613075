#pragma once
// The maids' entrance in the tutorial: when shown, each of the three appears
// in turn, 0.3 s apart, in a puff and a small explosion.
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

namespace wb {

class MaidTutorial : public Component {
 public:
  std::vector<Ref<GameObject>> maids;  // hidden until their turn
  Template particle, explosion;
  float every = 0.3f;  // seconds between maids

  void OnEnable() override;

 private:
  Routine Appear();
};

}  // namespace wb
