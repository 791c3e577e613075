#pragma once
// An overlay that fades out at the start of a scene and then switches its
// object off.
#include "platform/Component.h"
#include "platform/ui/Image.h"

namespace wb {

class FadeIn : public Component {
 public:
  float speed = 1;
  Ref<ui::Image> image;

  void Update() override;
};

}  // namespace wb
