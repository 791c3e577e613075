#pragma once
// Opens the rescue choice once, right after the first-launch disclaimer is
// accepted (the profile's `showSelector`).
#include "platform/Component.h"

namespace wb {

class ChangeRescueHandler : public Component {
 public:
  Ref<GameObject> rescue;
  Ref<GameObject> startButton;  // gets the focus back when the choice closes

  void Init();

  void Update() override;
};

}  // namespace wb
