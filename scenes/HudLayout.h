#pragma once
// Where the level's head-up display sits. Every piece hangs from the screen
// edge or corner it belongs to, so wide phone screens and desktop windows
// both keep it clear of the centre and inside the picture.
#include "platform/Math.h"
#include "platform/ui/RectTransform.h"

namespace wb::hud {

constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

// The left column: the level's name, then one row per counter.
constexpr Vector2 kLevelName{170, -48};
enum Row { HeadshotRow, BalloonRow, RescuedRow, GoldRow };
constexpr float kIconX = 56, kIconSize = 58;
constexpr float RowY(int row) { return -122 - 82 * static_cast<float>(row); }
// Inside a row, from the icon's centre: the count, and its name above it.
constexpr Vector2 kCountAt{118, -12}, kCountSize{150, 50};
constexpr Vector2 kLabelAt{138, 22}, kLabelSize{190, 30};

// The top right corner: the pause button, the stars to its left, the maid panels below.
constexpr Vector2 kPause{-72, -72};
constexpr float kStarsRight = -170, kStarStep = 58;
constexpr float kMaidX = -172, kMaidTop = -200, kMaidStep = 124;

// Pins a piece to an edge or corner; its position then counts from there.
inline void Pin(Component* piece, Vector2 anchor) {
  if (auto* rt = piece ? piece->GetComponent<ui::RectTransform>() : nullptr) rt->SetAnchors(anchor, anchor);
}

}  // namespace wb::hud
