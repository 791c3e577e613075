#include "scenes/FiguresScene.h"

#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Figure.h"
#include "platform/animation/FigureLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "scenes/Palette.h"

namespace wb {

namespace {
constexpr const char* kBodies[] = {"Zombie_A", "Zombie_B", "Zombie_C", "Peasant_A", "Peasant_B",
                                   "Peasant_C", "Maid_A",   "Maid_B",   "Princess",  "King"};
constexpr const char* kClips[] = {"Idle",  "Walk",  "Run",   "Flee",  "Cower", "ZombieWalk",
                                  "Strike", "Float", "Dance", "Cheer", "Cry",   "Kiss"};
constexpr float kColumn = 1.5f, kRow = 2.2f, kStep = 0.9f;  // metres apart; each row stands higher
// Clothes colours as the levels give them: dull rags for the zombies (the
// first three rows), warm colours for the living.
constexpr Color kZombieTints[] = {{0.35f, 0.3f, 0.45f, 1}, {0.45f, 0.3f, 0.25f, 1}, {0.25f, 0.35f, 0.3f, 1}};
constexpr Color kLivingTints[] = {{0.85f, 0.3f, 0.22f, 1}, {0.3f, 0.55f, 0.9f, 1}, {0.95f, 0.6f, 0.2f, 1}};
}  // namespace

void BuildFiguresScene() {
  RenderSettings& s = RenderWorld::Get().settings();
  s = RenderSettings{};
  s.fog = false;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quat::Euler(40, 160, 0));
  sun->AddComponent<Light>();

  const int columns = static_cast<int>(std::size(kClips)), rows = static_cast<int>(std::size(kBodies));
  const float width = kColumn * static_cast<float>(columns - 1);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 9.5f, -17});
  cam->transform()->SetRotation(Quat::Euler(20, 0, 0));
  cam->AddComponent<Camera>()->fieldOfView = 50;

  MeshPtr step = MeshBuilder().AddBox(MeshBuilder::Place({0, -0.5f, 0}, {width + 3, 1, kRow}), palette::kGrass).Build();
  MaterialPtr ground = RenderWorld::Get().SolidMaterial({1, 1, 1, 1});
  for (int r = 0; r < rows; ++r) {
    const float z = kRow * static_cast<float>(r), y = kStep * static_cast<float>(r);
    GameObject* row = GameObject::Create("Row" + std::to_string(r));
    row->transform()->SetPosition({0, y, z});
    auto* look = row->AddComponent<MeshRenderer>();
    look->mesh = step;
    look->material = ground;
    MeshPtr body = FigureLibrary::Get().Mesh(kBodies[r]);
    if (!body) continue;  // logged by the library
    for (int c = 0; c < columns; ++c) {
      auto controller = std::make_shared<AnimatorController>(kClips[c]);
      controller->AddState(kClips[c], {.clip = FigureLibrary::Get().Clip(kClips[c])});
      GameObject* who = GameObject::Create(std::string(kBodies[r]) + "-" + kClips[c]);
      who->transform()->SetPositionAndRotation({kColumn * static_cast<float>(c) - width * 0.5f, y, z},
                                               Quat::Euler(0, 180, 0));
      Figure* f = Figure::Dress(who, body, 1.0f);
      if (f) f->body()->color = (r < 3 ? kZombieTints : kLivingTints)[(r + c) % 3];
      who->AddComponent<Animator>()->SetController(std::move(controller));
    }
  }
}

}  // namespace wb
