/*
 * Builds a simple playable level: plain scenery, then a canvas with a title, a way back to the
 * menu and a button that records three stars. The profile objects are ensured first, and the win
 * button looks the profile up when clicked, not when built. Texts are created empty because their
 * English and Spanish wording is handed over separately.
 */
#include "scenes/LevelPlaceholder.h"

#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/EventSystem.h"
#include "profile/DisclaimerTranslat.h"
#include "profile/FadeIn.h"
#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "scenes/PlaceholderUi.h"

namespace wb {

namespace {
// A 100 x 100 field in front of a stretch of wall, seen from the wall's top.
void BuildGroundAndCamera() {
  MaterialPtr solid = Material::Create({1, 1, 1, 1});
  // One white material serves both shapes and the colour is set per renderer. The object is
  // returned so that the caller can tag it.
  auto place = [&](const char* name, PrimitiveType type, Vector3 pos, Vector3 scale, Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Primitive(type);
    r->material = solid;
    r->color = color;
    return go;
  };
  place("Ground", PrimitiveType::Plane, {0, 0, 30}, {10, 1, 10}, {0.35f, 0.6f, 0.3f, 1})->SetTag("collisionable");
  place("Wall", PrimitiveType::Box, {0, 2, -2}, {30, 4, 2}, {0.6f, 0.57f, 0.52f, 1});

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quat::Euler(45, 30, 0));
  sun->AddComponent<Light>();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // The wall's top is at y 4 and its rear face at z -3, so the camera hangs 3 above and 1 behind
  // it, pitched 15 degrees down towards the field.
  cam->transform()->SetPosition({0, 7, -4});
  cam->transform()->SetRotation(Quat::Euler(15, 0, 0));
  cam->AddComponent<Camera>();
}
}  // namespace

void BuildLevelPlaceholder(int number) {
  EnsureProfileObjects();
  BuildGroundAndCamera();

  using namespace placeholder;
  ui::RectTransform* canvas = MakeCanvas("LevelCanvas");
  Transform* root = canvas->transform();
  // Level 1 is index 0. A number of 0 wraps to the largest size_t, which the bounds check in the
  // win handler turns away.
  std::size_t index = static_cast<std::size_t>(number - 1);
  auto* title = root->gameObject()->AddComponent<DisclaimerTranslat>();
  title->text = MakeText(root, "LevelTitle", "", {0, 420}, {1400, 120}, 72);
  title->english = "Level " + std::to_string(number);
  title->spanish = "Nivel " + std::to_string(number);

  ui::Button* back = MakeButton(root, "BackToMenu", "", {-250, -400}, {440, 110},
                                [] { Engine::Current().scenes().LoadScene("MainMenu"); });
  placeholder::Translate(back, "BACK TO MENU", "VOLVER AL MENÚ");
  // Stands in for the level's win until the level controller exists.
  ui::Button* win = MakeButton(root, "WinLevel", "", {250, -400}, {440, 110}, [index] {
    Game_Manager* profile = Game_Manager::instance;
    // With no profile, or no entry for this level, the click does nothing and the scene stays.
    // Otherwise stars becomes 3 whatever it was, and is saved before the menu loads.
    if (!profile || index >= profile->levels.size()) return;
    profile->levels[index].stars = 3;
    profile->Save();
    Engine::Current().scenes().LoadScene("MainMenu");
  });
  placeholder::Translate(win, "WIN (3 STARS)", "GANAR (3 ESTRELLAS)");
  ui::EventSystem::current().firstSelectedGameObject = back->gameObject();

  auto* fade = MakeOverlay(root, "FadeIn", {0, 0, 0, 1})->gameObject()->AddComponent<FadeIn>();
  fade->image = fade->GetComponent<ui::Image>();
}

}  // namespace wb
