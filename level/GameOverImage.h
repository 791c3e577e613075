#pragma once
// The loss window's picture: the princess or the king, struck by the
// player's own arrow (picture 0) or taken by the zombies (picture 1), and the
// line under it that says which.
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"

namespace wb {
namespace ui {
class Image;
class Text;
}

class GameOverImage : public Component {
 public:
  Ref<ui::Image> image;
  std::vector<ImagePtr> rey, reina;  // two pictures each
  std::vector<ImagePtr> usable;
  int i = -1;                        // the picture shown

  // What happened, in the player's language: by ruler (princess, king) and by
  // blow (arrow, zombies), the same order as the pictures.
  Ref<ui::Text> cause;
  std::array<std::array<std::string, 2>, 2> causes;

  void Start() override;
  void Update() override;

 private:
  bool princess_ = true;
};

}  // namespace wb
