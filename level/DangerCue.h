#pragma once
// The HUD's warnings once the zombies are through: a banner when the main door
// falls, and a marker over the princess (or king) on screen, held inside the
// screen's edges when she is out of view, beating faster with a zombie at her.
#include "platform/Component.h"

namespace wb {
class Princes;
namespace ui {
class Canvas;
class RectTransform;
}

class DangerCue : public Component {
 public:
  Ref<GameObject> breachBanner;
  Ref<ui::RectTransform> marker;  // anchored at the canvas's bottom left
  Ref<ui::Canvas> canvas;
  Ref<Princes> ruler;             // found once at start when not given
  float bannerSeconds = 3.5f;
  float edgeMargin = 80;          // canvas units kept clear at the screen's edges
  float bottomMargin = 140;       // more at the bottom: the label hangs under the marker
  float headHeight = 2.6f;        // the marker floats this far over her feet

  void Start() override;
  void Update() override;

  bool breached() const { return breached_; }

 private:
  void PlaceMarker();

  bool breached_ = false;
  float bannerLeft_ = 0;
};

}  // namespace wb
