#pragma once
// A text that always shows the profile's gold.
#include "platform/Component.h"

namespace wb {

namespace ui {
class Text;
}

class TotalGold : public Component {
 public:
  Ref<ui::Text> text;  // null: the one on this object
  void Update() override;

 private:
  int shown_ = -1;
};

}  // namespace wb
