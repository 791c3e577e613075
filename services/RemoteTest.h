#pragma once
// A text that shows the remote title (nothing while the remote values'
// component does not exist).
#include "platform/Component.h"

namespace wb {

namespace ui {
class Text;
}

class RemoteTest : public Component {
 public:
  Ref<ui::Text> text;  // null: the text on this object

  void Update() override;
};

}  // namespace wb
