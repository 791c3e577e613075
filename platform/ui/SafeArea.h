#pragma once
// The edges of the screen the device keeps for itself (a notch, rounded
// corners, a gesture bar), in window pixels. The window host reports them
// each frame; a desktop window has none. Headless runs and tests set them as
// a phone would report them (UiSystem::SetSafeArea).
#include <algorithm>

namespace wb::ui {

struct EdgeInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const EdgeInsets&) const = default;
};

inline EdgeInsets Larger(const EdgeInsets& a, const EdgeInsets& b) {
  return {std::max(a.left, b.left), std::max(a.right, b.right), std::max(a.top, b.top), std::max(a.bottom, b.bottom)};
}

}  // namespace wb::ui
