#pragma once
// What is left of a broken barricade or door: its boards as real bodies that
// fly off, tumble and land, lie a moment, then sink away. Short-lived and
// capped: past maxPieces the oldest goes at once. One per level; obstacles
// find it when they start.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace wb {

class ObstacleDebris : public Component {
 public:
  int maxPieces = 40;
  int piecesPerBurst = 10;  // at most, from one obstacle
  float life = 2.5f;        // seconds a piece lies about before it sinks
  float sink = 0.8f;        // seconds it takes to go
  MeshPtr mesh;             // one board, unit size
  MaterialPtr material;

  // Boards of a box `size` (its local frame: x across, y up, z through; the
  // front, where zombies stand, at +z) whose base centre is at `base`,
  // thrown back from the front.
  void Burst(const Vector3& base, const Quaternion& rotation, const Vector3& size, const Color& tint);
  int live() const { return static_cast<int>(pieces_.size()); }

  void Update() override;

 private:
  struct Piece {
    Ref<GameObject> go;
    float age = 0;
    Vector3 scale{1.0f};
  };
  void Spawn(const Vector3& at, const Quaternion& rotation, const Vector3& size, const Vector3& velocity,
             const Color& tint);
  std::vector<Piece> pieces_;  // oldest first
  RandomGenerator random_{2027};  // its own, so a break never shifts the game's draws
};

}  // namespace wb
