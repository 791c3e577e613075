/*
 * Builds a ground and five movers, placed at random within 5 units of the origin on x and z, with
 * speeds from 2 to 6.
 */
#include "scenes/DemoScene.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "fx/DemoMover.h"

namespace wb {

void BuildDemoScene() {
  GameObject* ground = GameObject::Create("Ground");
  ground->SetTag("collisionable");
  for (int i = 0; i < 5; ++i) {
    GameObject* mover = GameObject::Create("Mover_" + std::to_string(i));
    // Braces evaluate left to right, so x is always drawn from Random before z.
    mover->transform()->SetPosition({Random::Range(-5.0f, 5.0f), 0.0f, Random::Range(-5.0f, 5.0f)});
    auto* m = mover->AddComponent<DemoMover>();
    m->config.speed = 2.0f + static_cast<float>(i);
  }
}

}  // namespace wb
