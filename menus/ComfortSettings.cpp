/*
 * Steps or flips one profile setting per button press and shows them all as text. Change edits the
 * field in Game_Manager, saves and calls Show; Update compares a numeric snapshot of the fields
 * with the one last shown and redraws on a difference, so edits made elsewhere appear too. The
 * values live in the profile; this component keeps just the snapshot. Without a profile nothing
 * changes and the texts stay as they are.
 */
#include "menus/ComfortSettings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {

// In cycling order; 0 means no cap and shows as the noLimit word.
constexpr int kFrameCaps[] = {30, 60, 120, 0};
constexpr float kVolumeStep = 0.1f;
constexpr int kScaleStep = 5, kInsetStep = 10;

// Index of the closest step, so a stored value outside the table can still be stepped: 0.17 gives
// the index of 0.15, and a press up then leads to 0.2.
int NearestMouseStep(float v) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(std::size(ComfortSettings::kMouseSteps)); ++i)
    if (std::abs(ComfortSettings::kMouseSteps[i] - v) < std::abs(ComfortSettings::kMouseSteps[best] - v)) best = i;
  return best;
}

float StepVolume(float v, int dir) {
  // Whole tenths, so ten presses always reach either end.
  float tenths = std::round(v / kVolumeStep) + static_cast<float>(dir);
  // A stored 0.74 stepped up rounds to 7 tenths, becomes 8 and returns 0.8; a step past either end
  // stays there.
  return std::clamp(tenths * kVolumeStep, 0.0f, 1.0f);
}

std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

}  // namespace

void ComfortSettings::Change(Field field, int dir) {
  Game_Manager* p = Game_Manager::instance.get();
  if (!p) {
    Log::Once("ComfortSettings.profile", "no profile: the settings cannot change");
    return;
  }
  dir = dir < 0 ? -1 : 1;
  switch (field) {
    case MusicVolume: p->musicVolume = StepVolume(p->musicVolume, dir); break;
    case EffectsVolume: p->sfxVolume = StepVolume(p->sfxVolume, dir); break;
    case FullScreen: p->fullScreen = !p->fullScreen; break;
    case Vsync: p->vsync = !p->vsync; break;
    case FrameCap: {
      const int n = static_cast<int>(std::size(kFrameCaps));
      int at = static_cast<int>(std::find(kFrameCaps, kFrameCaps + n, p->maxFps) - kFrameCaps);
      // A cap outside the list counts as 60: from 144, up gives 120 and down gives 30.
      if (at >= n) at = 1;
      // Adding n keeps the index from going negative: from 30 a step down gives (0 - 1 + 4) % 4 =
      // 3, no limit.
      p->maxFps = kFrameCaps[(at + dir + n) % n];
      break;
    }
    case InvertLook: p->invertY = !p->invertY; break;
    case MouseSensitivity: {
      const int last = static_cast<int>(std::size(kMouseSteps)) - 1;
      p->mouseSensitivity = kMouseSteps[std::clamp(NearestMouseStep(p->mouseSensitivity) + dir, 0, last)];
      break;
    }
    case LeftHanded: p->leftHanded = !p->leftHanded; break;
    case UiScale:
      p->uiScale = std::clamp(p->uiScale + dir * kScaleStep, Game_Manager::kMinUiScale, Game_Manager::kMaxUiScale);
      break;
    case SafeInset: p->safeInset = std::clamp(p->safeInset + dir * kInsetStep, 0, Game_Manager::kMaxSafeInset); break;
    // An unknown field leaves before the save.
    default: return;
  }
  p->Save();
  Show();
}

std::string ComfortSettings::ValueText(Field field, bool en) const {
  const Game_Manager* p = Game_Manager::instance.get();
  if (!p) return "";
  auto onOff = [this, en](bool yes) { return (yes ? on : off).In(en); };
  switch (field) {
    case MusicVolume: return Percent(p->musicVolume);
    case EffectsVolume: return Percent(p->sfxVolume);
    case FullScreen: return onOff(p->fullScreen);
    case Vsync: return onOff(p->vsync);
    case FrameCap: return p->maxFps > 0 ? std::to_string(p->maxFps) : noLimit.In(en);
    case InvertLook: return onOff(p->invertY);
    case MouseSensitivity: {
      char text[16];
      std::snprintf(text, sizeof text, "%.2f°", static_cast<double>(p->mouseSensitivity));
      return text;
    }
    case LeftHanded: return onOff(p->leftHanded);
    case UiScale: return std::to_string(p->uiScale) + " %";
    case SafeInset: return std::to_string(p->safeInset);
    default: return "";
  }
}

std::array<int, ComfortSettings::kFields + 1> ComfortSettings::Snapshot() const {
  const Game_Manager* p = Game_Manager::instance.get();
  if (!p) return {};
  // The floats go in as raw bits, so the smallest change counts; EN is the extra entry and makes a
  // language switch redraw the texts.
  return {std::bit_cast<int>(p->musicVolume), std::bit_cast<int>(p->sfxVolume), p->fullScreen, p->vsync, p->maxFps,
          p->invertY, std::bit_cast<int>(p->mouseSensitivity), p->leftHanded, p->uiScale, p->safeInset, p->EN};
}

void ComfortSettings::Start() { Show(); }

void ComfortSettings::Update() {
  // everShown_ stays false until Show finds a profile, so the page keeps trying each frame before
  // that.
  if (!everShown_ || Snapshot() != shown_) Show();
}

void ComfortSettings::Show() {
  const Game_Manager* p = Game_Manager::instance.get();
  if (!p) {
    Log::Once("ComfortSettings.profile", "no profile: the settings cannot change");
    return;
  }
  shown_ = Snapshot();
  everShown_ = true;
  for (int f = 0; f < kFields; ++f)
    if (values[f]) values[f]->text = ValueText(static_cast<Field>(f), p->EN);
}

}  // namespace wb
