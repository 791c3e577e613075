#pragma once
// A button of the rescue choice: the princess or the king.
#include "platform/Component.h"

namespace wb {

class ChangeRescue : public Component {
 public:
  bool isPrincess = true;
  bool closeWindowAfterSelect = true;

  void OnClick();
};

}  // namespace wb
