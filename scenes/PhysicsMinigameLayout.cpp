/*
 * Reads a physics minigame's settings from JSON and tells which kind a file holds. The reader
 * settles the kind first, hands the shared settings to the galleries' reader, then takes its own
 * fields, each held to a range and falling back to the struct's defaults. PhysicsKindOf looks at
 * the kind alone, so a caller can sort files without reading a whole layout.
 */
#include "scenes/PhysicsMinigameLayout.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Json.h"
#include "platform/Log.h"

namespace wb {

void from_json(const Json& j, MinigameLayout& l);

namespace {

// Same order as PhysicsKind, because KindNamed casts the index: "flappy" at 2 becomes
// PhysicsKind::Flappy. A new kind needs its name at the matching place and a higher loop bound
// below.
constexpr const char* kKinds[] = {"bowling", "basket", "flappy", "pig", "queen", "conversion", "cannon"};
constexpr const char* kWhere = "physics minigame";
constexpr std::size_t kMaxBytes = 64 * 1024;

bool KindNamed(const std::string& name, PhysicsKind& kind) {
  for (int i = 0; i < 7; ++i)
    if (name == kKinds[i]) {
      kind = static_cast<PhysicsKind>(i);
      return true;
    }
  // No match leaves `kind` as the caller set it.
  return false;
}

}  // namespace

void from_json(const Json& j, PhysicsMinigameLayout& l) {
  const PhysicsMinigameLayout d;
  // A missing kind reads as an empty string, which matches no name, so it is refused like an
  // unknown one.
  if (!KindNamed(j.value("kind", std::string()), l.kind)) throw std::invalid_argument("no physics minigame kind");
  Json shared = j;
  shared.erase("kind");  // the galleries' reader knows only its own kinds
  from_json(shared, l.base);
  l.arrows = JsonText::Clamped(j, "arrows", 1, 50, d.arrows, kWhere);
  l.pinSpacing = JsonText::Clamped(j, "pinSpacing", 0.8f, 4.0f, d.pinSpacing, kWhere);
  l.basketCentre = JsonText::ClampedPoint<3>(j, "basketCentre", -100, 100, d.basketCentre, kWhere);
  l.basketSize = JsonText::ClampedPoint<3>(j, "basketSize", 1, 30, d.basketSize, kWhere);
  l.drag = JsonText::Clamped(j, "drag", 0.0f, 5.0f, d.drag, kWhere);
  l.timeToInstantiate = JsonText::Clamped(j, "timeToInstantiate", 1.0f, 20.0f, d.timeToInstantiate, kWhere);
  l.obstacleVelocity = JsonText::Clamped(j, "obstacleVelocity", 0.5f, 20.0f, d.obstacleVelocity, kWhere);
  l.upforce = JsonText::Clamped(j, "upforce", 0.5f, 30.0f, d.upforce, kWhere);
  l.gapSize = JsonText::Clamped(j, "gapSize", 2.0f, 10.0f, d.gapSize, kWhere);
  l.minX = JsonText::Clamped(j, "minX", -30.0f, 30.0f, d.minX, kWhere);
  // The lower end is the minX just read, so minX must come first and the stretch cannot turn
  // inside out. The default is lifted too: minX 12 without a maxX gives 12, not 8. The two speeds
  // below work the same way.
  l.maxX = JsonText::Clamped(j, "maxX", l.minX, 30.0f, std::max(d.maxX, l.minX), kWhere);
  l.minVel = JsonText::Clamped(j, "minVel", 0.2f, 10.0f, d.minVel, kWhere);
  l.maxVel = JsonText::Clamped(j, "maxVel", l.minVel, 10.0f, std::max(d.maxVel, l.minVel), kWhere);
  l.startZombie = JsonText::Clamped(j, "startZombie", 0, kConversionMost, d.startZombie, kWhere);
  // Only the conversion crowd has this cap, so it is applied after the shared reader: 50 targets
  // become 40 here but stay as read for other kinds.
  if (l.kind == PhysicsKind::Conversion && l.base.targets > kConversionMost) {
    Log::Warn("physics minigame: {} characters asked for; the crowd holds {}", l.base.targets, kConversionMost);
    l.base.targets = kConversionMost;
  }
  l.reloadTime = JsonText::Clamped(j, "reloadTime", 0.5f, 10.0f, d.reloadTime, kWhere);
  l.cannonForce = JsonText::Clamped(j, "cannonForce", 2.0f, 60.0f, d.cannonForce, kWhere);
  l.cannonTilt = JsonText::Clamped(j, "cannonTilt", 10.0f, 80.0f, d.cannonTilt, kWhere);
}

bool LoadPhysicsMinigameLayout(const std::filesystem::path& file, PhysicsMinigameLayout& out) {
  return JsonText::ReadFile(file, out, kWhere, "the built-in bowling", kMaxBytes);
}

bool PhysicsKindOf(const std::filesystem::path& file, PhysicsKind& kind) {
  std::string text;
  Json j;
  // An unreadable file, broken JSON or a top level that is not an object all count as "not a
  // physics minigame", the same answer as an unknown kind.
  if (!JsonText::ReadText(file, text, nullptr, kMaxBytes) || !JsonText::Parse(text, j) || !j.is_object()) return false;
  return KindNamed(j.value("kind", std::string()), kind);
}

}  // namespace wb
