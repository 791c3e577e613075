/*
 * Breaks a box into a grid of physics boards and takes each through tumbling, sinking and removal.
 * Burst works out the grid and the throw, Spawn builds a board and appends it to pieces_, and
 * Burst then trims that list from the front. Update ages the entries and drops the spent ones
 * without reordering the rest, which the trimming relies on.
 */
#include "characters/ObstacleDebris.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace wb {

void ObstacleDebris::Burst(const Vector3& base, const Quaternion& rotation, const Vector3& size, const Color& tint) {
  // One row for about each 0.4 units of height, held to 2 to 5: a box 1.2 high gives 3 rows, one 4
  // high works out at 10 and gets 5.
  const int rows = std::clamp(static_cast<int>(std::lround(size.y / 0.4f)), 2, 5);
  const int cols = size.x > 2.2f ? 2 : 1;
  const int count = std::min(rows * cols, piecesPerBurst);
  const Vector3 board(size.x / static_cast<float>(cols) * 0.95f, size.y / static_cast<float>(rows) * 0.85f,
                      std::max(size.z * 0.5f, 0.06f));
  const Vector3 back = rotation * Vector3(0, 0, -1), across = rotation * Vector3(1, 0, 0);
  for (int i = 0; i < count; ++i) {
    const int row = i / cols, col = i % cols;
    // Column centre as a share of the width, measured from the middle: two columns give -0.25 and
    // 0.25, one gives 0.
    const float x = (static_cast<float>(col) + 0.5f) / static_cast<float>(cols) - 0.5f;
    const Vector3 at = base + rotation * Vector3(x * size.x, (static_cast<float>(row) + 0.5f) / static_cast<float>(rows) * size.y, 0);
    const Vector3 velocity = back * random_.Range(1.5f, 4.0f) + across * (x * 3 + random_.Range(-1.0f, 1.0f)) +
                             Vector3(0, random_.Range(2.0f, 4.5f), 0);
    const Quaternion tilt = rotation * Quat::Euler(random_.Range(-12.0f, 12.0f), 0, random_.Range(-20.0f, 20.0f));
    Spawn(at, tilt, board, velocity, tint);
  }
  // The oldest make room.
  while (static_cast<int>(pieces_.size()) > maxPieces) {
    if (pieces_.front().go) Destroy(pieces_.front().go.get());
    pieces_.erase(pieces_.begin());
  }
}

void ObstacleDebris::Spawn(const Vector3& at, const Quaternion& rotation, const Vector3& size, const Vector3& velocity,
                           const Color& tint) {
  GameObject* go = GameObject::Create("Debris");
  go->SetLayer(Layers::IgnoreRaycast);  // arrows and aim pass through
  go->transform()->SetPositionAndRotation(at, rotation);
  go->transform()->SetLocalScale(size);
  auto* r = go->AddComponent<MeshRenderer>();
  if (mesh) r->mesh = mesh; else r->SetPrimitive(PrimitiveType::Box);
  if (material) r->material = material;
  r->color = tint;
  go->AddComponent<BoxCollider>();
  auto* body = go->AddComponent<Rigidbody>();
  body->SetMass(3);
  body->SetAngularDrag(0.5f);
  body->SetVelocity(velocity);
  body->SetAngularVelocity({random_.Range(-6.0f, 6.0f), random_.Range(-3.0f, 3.0f), random_.Range(-6.0f, 6.0f)});
  pieces_.push_back({go, 0, size});
}

void ObstacleDebris::Update() {
  const float dt = Time::deltaTime();
  std::size_t gone = 0;
  for (Piece& p : pieces_) {
    if (!p.go) {
      ++gone;
      continue;
    }
    // The age before this step shows the one frame that crosses `life`, so the body and collider
    // are switched off once.
    const float before = p.age;
    p.age += dt;
    if (p.age < life) continue;
    Transform* t = p.go->transform();
    if (before < life) {  // done tumbling: out of the physics world, it only sinks now
      if (auto* body = p.go->GetComponent<Rigidbody>()) body->SetEnabled(false);
      if (auto* box = p.go->GetComponent<BoxCollider>()) box->SetEnabled(false);
    }
    // Share of the size left: with life 2.5 and sink 0.8, age 2.9 gives 0.5. It scales the size at
    // birth, as shrinking the current scale would compound.
    const float left = 1.0f - std::clamp((p.age - life) / sink, 0.0f, 1.0f);
    t->SetLocalScale(p.scale * left);
    t->SetPosition(t->position() - Vector3(0, dt * 0.4f, 0));
    if (left <= 0) {
      Destroy(p.go.get());
      // A null `go` marks the entry for the erase below; erasing here would invalidate the running
      // loop.
      p.go = nullptr;
      ++gone;
    }
  }
  if (gone) std::erase_if(pieces_, [](const Piece& p) { return !p.go; });
}

}  // namespace wb
