/*
 * Watches the level's main door each frame and latches the breach the first time its health is
 * gone while the level is undecided. The latch starts the banner's countdown and permits the
 * marker, which is then placed only while the ruler lives and no window is up.
 */
#include "level/DangerCue.h"

#include <algorithm>
#include <cmath>

#include "characters/Obstacle.h"
#include "characters/Princes.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace wb {

namespace {
// Accepts null and switches only on a change, so it can be called every frame.
void Show(GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void DangerCue::Start() {
  if (!ruler) ruler = FindObjectOfType<Princes>(true);
  if (!ruler) Log::Once("DangerCue.ruler", "no princess in the level; the danger marker stays off");
  Show(breachBanner, false);
  Show(marker ? marker->gameObject() : nullptr, false);
}

void DangerCue::Update() {
  LevelManager* level = LevelManager::instance;
  if (!level) return;
  const bool over = level->win || level->lose || level->wCanvas;
  // The latch is never cleared, so the banner comes once, even if the door's health rises again.
  if (!breached_ && level->door && level->door->health <= 0 && !over) {
    breached_ = true;
    bannerLeft_ = bannerSeconds;
    Show(breachBanner, true);
  }
  if (bannerLeft_ > 0) {
    bannerLeft_ -= Time::deltaTime();
    if (bannerLeft_ <= 0 || over) {
      bannerLeft_ = 0;
      Show(breachBanner, false);
    }
  }
  if (!marker) return;
  const bool danger = breached_ && !over && !level->windowUp && ruler && !ruler->dead;
  Show(marker->gameObject(), danger);
  if (danger) PlaceMarker();
}

void DangerCue::PlaceMarker() {
  Camera* cam = Camera::main();
  if (!cam || !canvas) return;
  Vector3 s = cam->WorldToScreenPoint(ruler->transform()->position() + Vector3(0, headHeight, 0));
  if (s.z < 0) {  // behind the archer: mirrored, and down to the bottom edge
    s.x = static_cast<float>(cam->pixelWidth()) - s.x;
    s.y = 0;
  }
  Vector2 at = canvas->ScreenToCanvas({s.x, s.y});
  if (auto* area = canvas->GetComponent<ui::RectTransform>()) {
    Vector2 size = area->size();
    // std::clamp needs its lower bound not above the upper; a canvas smaller than the margins (160
    // by 220 by default) leaves the marker unclamped.
    if (size.x > 2 * edgeMargin && size.y > edgeMargin + bottomMargin) {
      at.x = std::clamp(at.x, edgeMargin, size.x - edgeMargin);
      at.y = std::clamp(at.y, bottomMargin, size.y - edgeMargin);
    }
  }
  marker->anchoredPosition = at;
  // Radians per second: 11 is about 1.75 beats a second, 5 about 0.8.
  const float beat = ruler->zombieNear ? 11.0f : 5.0f;
  const float k = 1 + 0.12f * std::sin(Time::time() * beat);
  marker->transform()->SetLocalScale({k, k, 1});
}

}  // namespace wb
