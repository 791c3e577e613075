#pragma once
// Small navigation scenes for the tests: floors, box obstacles and agents,
// built in a headless engine; the mesh builds itself at the first frame.
#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavWalkable.h"
#include "platform/navigation/NavigationWorld.h"

namespace wb::test {

inline NavWalkable* AddFloor(Engine& engine, const Vector3& center, float sizeX, float sizeZ) {
  GameObject* go = engine.CreateObject("floor");
  go->transform()->SetPosition(center);
  auto* w = go->AddComponent<NavWalkable>();
  w->shape = NavWalkable::Shape::Plane;
  w->size = Vector3(sizeX, 0.0f, sizeZ);
  return w;
}

inline NavObstacle* AddBox(Engine& engine, const Vector3& center, const Vector3& size) {
  GameObject* go = engine.CreateObject("box");
  go->transform()->SetPosition(center);
  auto* o = go->AddComponent<NavObstacle>();
  o->size = size;
  return o;
}

inline NavMeshAgent* AddAgent(Engine& engine, const Vector3& at, float speed = 3.5f) {
  GameObject* go = engine.CreateObject("agent");
  go->transform()->SetPosition(at);
  auto* a = go->AddComponent<NavMeshAgent>();
  a->speed = speed;
  return a;
}

// Horizontal distance from p to an axis-aligned box footprint (0 inside).
inline float FootprintDistance(const Vector3& p, const Vector3& center, const Vector3& size) {
  const float dx = std::max(std::abs(p.x - center.x) - size.x / 2, 0.0f);
  const float dz = std::max(std::abs(p.z - center.z) - size.z / 2, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

inline float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

}  // namespace wb::test
