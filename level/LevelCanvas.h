#pragma once
// Shows the level's name in the profile's language ("Level 3", "Nivel 3").
#include "platform/Component.h"

namespace wb {
namespace ui {
class Text;
}

class LevelCanvas : public Component {
 public:
  Ref<ui::Text> text;
  void Start() override;
  void Update() override;

 private:
  int shownId_ = -1;
  bool shownEN_ = true;
};

}  // namespace wb
