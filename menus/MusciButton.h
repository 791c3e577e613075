#pragma once
// An on/off toggle for sound effects (`isSound`) or music. Reads the profile
// when it first runs; each click flips it and writes it back.
#include "platform/Component.h"

namespace wb {

class MusciButton : public Component {
 public:
  bool isSound = true;
  bool mute = true;  // the setting shown; true means on
  Ref<GameObject> On, Off;

  void Click();

  void Start() override;
  void Update() override;
};

}  // namespace wb
