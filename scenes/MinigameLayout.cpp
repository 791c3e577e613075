/*
 * Turns a gallery's JSON description into a MinigameLayout, checking its numbers on the way.
 * MinigameLayoutFile builds the path for a scene, LoadMinigameLayout reads such a file, and
 * from_json fills the struct key by key. An out-of-range number costs only its own setting, which
 * returns to the default with a warning, while an unknown kind throws.
 */
#include "scenes/MinigameLayout.h"

#include <cctype>
#include <stdexcept>

#include "platform/Json.h"
#include "platform/Log.h"
#include "profile/GameData.h"

namespace wb {

namespace {

// Indexed by the numeric value of GalleryKind in both directions, so the order must match the
// enum. A new name also needs the 7 in from_json's loop raised.
constexpr const char* kKinds[] = {"balloons", "boards", "whack", "search", "apple", "windmill", "falling"};

// The key's value, or the default with one log line when it lies outside [lo, hi].
template <class T>
T Ranged(const Json& j, const char* key, T fallback, T lo, T hi) {
  T v = j.value(key, fallback);
  // Both bounds are allowed. A value outside is replaced, not clamped: with 0..3, a 5 gives the
  // fallback, not 3.
  if (v < lo || v > hi) {
    Log::Warn("minigame layout: \"{}\" = {} is outside {}..{}; {} is used", key, v, lo, hi, fallback);
    return fallback;
  }
  return v;
}

Vector3 RangedBox(const Json& j, const char* key, Vector3 fallback, float limit) {
  Vector3 v = j.value(key, fallback);
  // One component past the limit, on either side of zero, discards the whole vector.
  for (int i = 0; i < 3; ++i)
    if (v[i] < -limit || v[i] > limit) {
      Log::Warn("minigame layout: \"{}\" reaches past {} m; the built-in value is used", key, limit);
      return fallback;
    }
  return v;
}

}  // namespace

const char* GalleryKindName(GalleryKind kind) { return kKinds[static_cast<int>(kind)]; }

void from_json(const Json& j, MinigameLayout& l) {
  // Supplies the fallbacks, so a missing key resets its field whatever l held before.
  const MinigameLayout d;
  const std::string kind = j.value("kind", std::string(kKinds[0]));
  bool known = false;
  for (int i = 0; i < 7; ++i)
    if (kind == kKinds[i]) l.kind = static_cast<GalleryKind>(i), known = true;
  // Thrown before any field is written, so l stays unchanged.
  if (!known) throw std::invalid_argument("unknown gallery \"" + kind + "\"");
  l.useStars = j.value("useStars", d.useStars);
  l.starts = Ranged(j, "starts", d.starts, 0, 3);
  l.canFailOnce = j.value("canFailOnce", d.canFailOnce);
  l.inGame = Ranged(j, "inGame", d.inGame, 1, 300);
  l.initCount = Ranged(j, "initCount", d.initCount, 0, 10);
  l.winOnTimeOver = j.value("winOnTimeOver", d.winOnTimeOver);
  l.haveCounter = j.value("haveCounter", d.haveCounter);
  l.instructions = j.value("instructions", d.instructions);
  l.instrucciones = j.value("instrucciones", d.instrucciones);
  l.scoreStart = Ranged(j, "scoreStart", d.scoreStart, 0, 100);
  l.threeStars = Ranged(j, "threeStars", d.threeStars, 1, 100);
  l.canZeroStars = j.value("canZeroStars", d.canZeroStars);
  l.endOnThreeStars = j.value("endOnThreeStars", d.endOnThreeStars);
  l.targets = Ranged(j, "targets", d.targets, 1, 64);
  l.centre = RangedBox(j, "centre", d.centre, 100);
  l.halfSize = RangedBox(j, "halfSize", d.halfSize, 50);
  l.spin = Ranged(j, "spin", d.spin, -180.0f, 180.0f);
  l.spread = Ranged(j, "spread", d.spread, 0.0f, 100.0f);
  l.maxVelocity = Ranged(j, "maxVelocity", d.maxVelocity, 0.5f, 30.0f);
}

bool LoadMinigameLayout(const std::filesystem::path& file, MinigameLayout& out) {
  return JsonText::ReadFile(file, out, "minigame layout", "the built-in balloons gallery", 64 * 1024);
}

std::filesystem::path MinigameLayoutFile(const std::string& sceneName) {
  std::string file = sceneName;
  // std::tolower is undefined for negative values other than EOF, which a signed char can hold,
  // hence the unsigned cast.
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return GameData::AssetsDir() / "minigames" / (file + ".json");
}

}  // namespace wb
