#include "scenes/LevelPlaceholder.h"

#include <string>

#include "platform/Engine.h"
#include "platform/ui/EventSystem.h"
#include "profile/DisclaimerTranslat.h"
#include "profile/FadeIn.h"
#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "scenes/PlaceholderUi.h"

namespace wb {

void BuildLevelPlaceholder(int number) {
  EnsureProfileObjects();
  GameObject* ground = GameObject::Create("Ground");
  ground->SetTag("collisionable");
  ground->transform()->SetLocalScale({100, 1, 100});

  using namespace placeholder;
  ui::RectTransform* canvas = MakeCanvas("LevelCanvas");
  Transform* root = canvas->transform();
  MakeOverlay(root, "Sky", {0.45f, 0.65f, 0.9f, 1});
  MakeImage(root, "GroundStrip", {0, -390}, {1920, 300}, {0.3f, 0.55f, 0.25f, 1});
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
