/*
 * Classifies a body's pose each step and reports only the changes, keeping its state between
 * calls. Standing re-arms the take-off report, so one fall is reported once however long it lasts.
 */
#include "minigames/FallenOrFlying.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

namespace {

constexpr float kTiltDegrees = 30;
constexpr float kFastSpeed = 5;
constexpr float kLowest = -4;

}  // namespace

FallenOrFlying::Change FallenOrFlying::Step(const Transform& t, const Rigidbody* body) {
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
  // Rounding can push the product just past 1, where acos gives NaN and an upright body would
  // count as down.
  const float cosTilt = std::clamp(glm::dot(Vector3(0, 1, 0), t.up()), -1.0f, 1.0f);
  const float tilt = glm::degrees(std::acos(cosTilt));
  if (tilt < kTiltDegrees && speed < kFastSpeed) {
    if (t.position().y <= kLowest) return Change::None;
    const bool was = inAir;
    inAir = false;
    startOnce = true;
    return was ? Change::Stood : Change::None;
  }
  inAir = true;
  if (!startOnce) return Change::None;
  startOnce = false;
  return Change::TookOff;
}

}  // namespace wb
