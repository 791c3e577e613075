/*
 * Builds a simple main menu in two steps. BuildMainMenuPlaceholder makes the canvas, backdrop and
 * title and adds the MainMenuPlaceholder component; its Start then reads Game_Manager and adds the
 * level buttons and the language switch, or logs once and stops if there is no profile. On a first
 * launch the disclaimer goes on last, over the rest, and takes the selection. Button callbacks
 * look Game_Manager up again when pressed instead of keeping a pointer.
 */
#include "scenes/MainMenuPlaceholder.h"

#include <string>

#include "platform/Log.h"
#include "platform/ui/EventSystem.h"
#include "profile/DisclaimerTranslat.h"
#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "scenes/PlaceholderUi.h"

namespace wb {

namespace {


// Six columns, three rows of level buttons; the first becomes the focus.
void BuildLevelGrid(Transform* root, Game_Manager& profile) {
  ui::Button* first = nullptr;
  int shown = 0;
  // shown counts the places used and i the profile's levels, so skipped minigames leave no gap in
  // the grid. Place 7 is column 1, row 1: x = -750 + 300 = -450 and y = 200 - 170 = 30. Normal
  // levels past the eighteenth get no button.
  for (std::size_t i = 0; i < profile.levels.size() && shown < 18; ++i) {
    const Levelclass& level = profile.levels[i];
    if (level.isMinigame) continue;
    Vector2 pos{-750.0f + 300.0f * (shown % 6), 200.0f - 170.0f * (shown / 6)};
    std::string scene = level.LevelName;
    ui::Button* b = placeholder::MakeButton(root, "Level_" + std::to_string(i + 1), "", pos, {260, 130}, [scene] {
      if (Game_Manager::instance) Game_Manager::instance->LoadScene(scene);
    });
    // One asterisk per star, held between 0 and 3; a negative count would otherwise turn into a
    // huge size_t and an enormous string.
    std::string stars(static_cast<std::size_t>(level.stars < 0 ? 0 : level.stars > 3 ? 3 : level.stars), '*');
    placeholder::Translate(b, level.name + "\n" + stars, level.nombre + "\n" + stars);
    b->interactable = level.isUnlock;
    if (!first) first = b;
    ++shown;
  }
  // With no normal level listed, the first focus is left as it was.
  if (first) ui::EventSystem::current().firstSelectedGameObject = first->gameObject();
}

void BuildDisclaimer(Transform* root) {
  using namespace placeholder;
  ui::Image* panel = MakeImage(root, "Disclaimer", {0, 0}, {1300, 700}, {0.08f, 0.08f, 0.1f, 0.96f});
  Transform* p = panel->transform();
  auto* text = panel->gameObject()->AddComponent<DisclaimerTranslat>();
  text->text = MakeText(p, "Text", "", {0, 120}, {1150, 380}, 40);
  text->english = "This game contains cartoon violence against zombies. Do you want to continue?";
  text->spanish = "Este juego contiene violencia de dibujos animados contra zombis. ¿Quieres continuar?";
  GameObject* panelObject = panel->gameObject();
  // ACCEPT hides the panel even when there is no profile; the menu beneath is already built.
  ui::Button* accept = MakeButton(p, "Accept", "", {-250, -220}, {380, 110}, [panelObject] {
    if (Game_Manager::instance) Game_Manager::instance->AceptDisclaimer();
    panelObject->SetActive(false);
  });
  placeholder::Translate(accept, "ACCEPT", "ACEPTAR");
  ui::Button* cancel = MakeButton(p, "Cancel", "", {250, -220}, {380, 110}, [] {
    if (Game_Manager::instance) Game_Manager::instance->CancelDisclaimer();
  });
  placeholder::Translate(cancel, "EXIT", "SALIR");
  ui::EventSystem::current().SetSelectedGameObject(accept->gameObject());
}

}  // namespace

void BuildMainMenuPlaceholder() {
  EnsureProfileObjects();
  using namespace placeholder;
  ui::RectTransform* canvas = MakeCanvas("MainMenuCanvas");
  Transform* root = canvas->transform();
  MakeOverlay(root, "Backdrop", {0.15f, 0.3f, 0.2f, 1});
  ui::Text* title = MakeText(root, "Title", "<b>WALLBOW</b>", {0, 420}, {1400, 150}, 96);
  title->color = {0.95f, 0.85f, 0.55f, 1};
  canvas->gameObject()->AddComponent<MainMenuPlaceholder>();
}

void MainMenuPlaceholder::Start() {
  using namespace placeholder;
  Transform* root = transform();
  Game_Manager* profile = Game_Manager::instance;
  if (!profile) {
    Log::Once("MainMenuPlaceholder.profile", "main menu: no profile; nothing to list");
    return;
  }
  BuildLevelGrid(root, *profile);
  placeholder::Translate(MakeButton(root, "English", "", {-160, -420}, {280, 90}, [] {
              if (Game_Manager::instance) Game_Manager::instance->ENGLISH();
            }),
            "ENGLISH", "INGLÉS");
  placeholder::Translate(MakeButton(root, "Spanish", "", {160, -420}, {280, 90}, [] {
              if (Game_Manager::instance) Game_Manager::instance->SPANISH();
            }),
            "SPANISH", "ESPAÑOL");
  if (profile->firstTimeInGame) BuildDisclaimer(root);
}

}  // namespace wb
