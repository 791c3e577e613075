#pragma once
// Shows the gold earned in the level.
#include "platform/Component.h"

namespace wb {
namespace ui {
class Text;
}

class GoldCanvas : public Component {
 public:
  Ref<ui::Text> text;
  void Start() override;
  void Update() override;

 private:
  int shown_ = -1;
};

}  // namespace wb
