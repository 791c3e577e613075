#pragma once
// The loss window's picture: the princess or the king, struck by the
// player's own arrow (picture 0) or taken by the zombies (picture 1).
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"

namespace wb {
namespace ui {
class Image;
}

class GameOverImage : public Component {
 public:
  Ref<ui::Image> image;
  std::vector<ImagePtr> rey, reina;  // two pictures each
  std::vector<ImagePtr> usable;
  int i = -1;                        // the picture shown

  void Start() override;
  void Update() override;
};

}  // namespace wb
