/*
 * Carries the player's display settings onto a HUD canvas. Start finds the canvas and runs a first
 * Update; Update passes the profile's values to Apply, which compares them with those last shown
 * and writes only what changed. The mirrored side is tracked apart from the canvas values, so
 * pieces still change sides when there is no canvas.
 */
#include "common/HudComfort.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {

// The anchors trade places so the minimum stays below the maximum: 0.1 to 0.3 becomes 0.7 to 0.9.
// Mirroring twice restores the piece, which is how Apply returns to the right-handed layout.
void MirrorPiece(ui::RectTransform& rt) {
  const Vector2 aMin = rt.anchorMin, aMax = rt.anchorMax;
  rt.anchorMin.x = 1 - aMax.x;
  rt.anchorMax.x = 1 - aMin.x;
  rt.pivot.x = 1 - rt.pivot.x;
  rt.anchoredPosition.x = -rt.anchoredPosition.x;
}

}  // namespace

void HudComfort::Start() {
  if (!canvas) canvas = GetComponent<ui::Canvas>();
  if (canvas) canvas->deviceSafeArea = true;  // a notch outranks a smaller margin on its edge
  Update();
}

void HudComfort::Update() {
  const Game_Manager* profile = Game_Manager::instance.get();
  if (!profile) {
    Log::Once("HudComfort.profile", "no profile: the HUD keeps its built layout");
    return;
  }
  Apply(profile->leftHanded, profile->uiScale, profile->safeInset);
}

void HudComfort::Apply(bool leftHanded, int scalePercent, int inset) {
  if (leftHanded != mirroredNow_) {
    for (auto& piece : mirrored)
      if (piece) MirrorPiece(*piece);
    mirroredNow_ = leftHanded;
  }
  const int height = ui::UiSystem::Get().screenHeight();
  if (!canvas || (scalePercent == scaleShown_ && inset == insetShown_ && height == heightShown_)) return;
  scaleShown_ = scalePercent;
  insetShown_ = inset;
  heightShown_ = height;
  canvas->userScale = static_cast<float>(scalePercent) / 100;
  // The margin is set in reference pixels (1080 high) so it covers the same share of any screen.
  canvas->safeInset = static_cast<float>(inset) * static_cast<float>(height) / kReferenceScreen.y;
  canvas->minimumSize = minimumSize;
}

}  // namespace wb
