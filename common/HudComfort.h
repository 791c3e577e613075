#pragma once
// The player's comfort settings on a head-up display: the UI scale and the
// safe margin on its canvas (each edge also clear of the device's own inset), and the left-handed layout, which mirrors the
// controls a thumb works (shoot, zoom, power-ups), the quiver and what hangs
// over it to the other side. Read from the profile each frame and applied
// when they change; without a profile the layout stays as built.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui

class HudComfort : public Component {
 public:
  Ref<ui::Canvas> canvas;
  std::vector<Ref<ui::RectTransform>> mirrored;  // moved to the other side when left-handed
  // The fewest canvas units the layout needs; a large scale on a small window stops there.
  Vector2 minimumSize{1180, 920};  // the top row: level name, zombie count, five stars

  void Mirror(ui::RectTransform* piece) { mirrored.emplace_back(piece); }
  bool leftHandedShown() const { return mirroredNow_; }

  void Start() override;
  void Update() override;

 private:
  void Apply(bool leftHanded, int scalePercent, int inset);
  bool mirroredNow_ = false;
  int scaleShown_ = -1, insetShown_ = -1, heightShown_ = -1;
};

}  // namespace wb
