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
#include "scenes/FigureLooks.h"
#include "scenes/Palette.h"

namespace wb {

namespace {
// A row per look: the kind, its first character and the step to the next one
// of the same body (the looks go in turn), so a row shows one body in its
// several headgears and heights.
struct Row {
  const char* kind;
  int first, step;
};
constexpr Row kRows[] = {{"Zombie", 0, 3},  {"Zombie", 1, 3},  {"Zombie", 2, 3},  {"Peasant", 0, 3}, {"Peasant", 1, 3},
                         {"Peasant", 2, 3}, {"Maid", 0, 1},    {"Princess", 0, 1}, {"King", 0, 1}};
constexpr const char* kClips[] = {"Idle",          "Walk",        "Run",           "Flee",   "Cower",
                                  "ZombieWalk",    "ZombieShamble", "ZombieLurch", "ZombieStagger", "Strike",
                                  "Lunge",         "Float",       "Dance",         "Cheer",  "Cry",
                                  "Kiss"};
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

  const int columns = static_cast<int>(std::size(kClips)), rows = static_cast<int>(std::size(kRows));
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
    for (int c = 0; c < columns; ++c) {
      FigureLook look;
      if (!FigureLookFor(kRows[r].kind, kRows[r].first + kRows[r].step * c, look)) break;  // logged by the library
      auto controller = std::make_shared<AnimatorController>(kClips[c]);
      controller->AddState(kClips[c], {.clip = FigureLibrary::Get().Clip(kClips[c])});
      GameObject* who = GameObject::Create(std::string(kRows[r].kind) + "-" + kClips[c]);
      who->transform()->SetPositionAndRotation({kColumn * static_cast<float>(c) - width * 0.5f, y, z},
                                               Quat::Euler(0, 180, 0));
      Figure* f = Figure::Dress(who, look.mesh, look.height / 1.8f);
      if (f) {
        f->body()->parts = look.parts;
        f->body()->color = (r < 3 ? kZombieTints : kLivingTints)[(r + c) % 3];
      }
      who->AddComponent<Animator>()->SetController(std::move(controller));
    }
  }
}

}  // namespace wb
