#pragma once
// The find-the-zombie crowd, on the countdown's object: at the release one
// place gets the zombie and the others decoys; the stars fall with the time
// left (3 in the first third, 2 in the second, 1 in the last).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

namespace wb {

struct SearchPlace {
  Vector3 position{0.0f};
  Quaternion rotation = Quat::identity;
};

class MinigameSearchWomllie : public Component {
 public:
  std::vector<Template> aspects;  // decoys
  Template zombie;
  std::vector<SearchPlace> positions;
  std::vector<std::string> animations;

  void Init();
  void Update() override;

  // The stars for `left` seconds of `total` left.
  static int StarsFor(float left, int total);
};

}  // namespace wb
