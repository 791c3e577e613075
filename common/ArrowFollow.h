#pragma once
// A minimap marker over a zombie or a villager: floats at a fixed height over
// its character, turns with its yaw, and goes when the character dies or is
// switched off. The character hands over its own `dead` flag, read only while
// the character exists. The level's minimap is a top-down camera that sees the markers.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace wb {

class MeshRenderer;

class ArrowFollow : public Component {
 public:
  // Kinds of marker given to Init.
  static constexpr int kEnemy = 0, kPlayer = 1, kPeasant = 2, kPrincess = 3;

  Ref<GameObject> target;
  float y = 30;                  // m, the height the marker floats at
  Ref<MeshRenderer> sprite;      // the marker's picture
  Color colorEnemie{0.9f, 0.2f, 0.15f, 1};
  Color colorPlayer{0.2f, 0.5f, 1, 1};
  Color colorPeasant{0.3f, 0.85f, 0.3f, 1};
  Color colorMaid{1, 1, 1, 1};
  Color colorPrincess{1, 1, 1, 1};
  // Each kind's shape (seen from above); the picture's own mesh where one is unset.
  MeshPtr enemyShape, peasantShape, star, princessShape;  // `star`: the maid's
  Ref<GameObject> minimap;       // tagged "Minimap"

  void Init(GameObject* followed, const bool* followedDead, int enemie, bool maid);

  void Start() override;
  void Update() override;

 private:
  const bool* followedDead_ = nullptr;
  std::uint32_t followedVersion_ = 0;  // of the followed world matrix it was last placed by
  float placedAtY_ = 0;
};

}  // namespace wb
