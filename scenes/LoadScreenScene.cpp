/*
 * Builds the loading screen's canvas and hands its widgets to one LoadingAnimation, which drives
 * them from then on. The profile objects are ensured first, then the layers are created from back
 * to front. The texts start empty, and the start button carries its caption in English and Spanish
 * through a DisclaimerTranslat.
 */
#include "scenes/LoadScreenScene.h"

#include "menus/DisclaimerTranslat.h"
#include "profile/LoadingAnimation.h"
#include "profile/ProfileSetup.h"
#include "scenes/ScreenParts.h"

namespace wb {

void BuildLoadScreenScene() {
  EnsureProfileObjects();
  using namespace screen;
  ui::RectTransform* canvas = MakeCanvas("LoadScreenCanvas");
  Transform* root = canvas->transform();
  MakeOverlay(root, "Backdrop", {0.1f, 0.12f, 0.18f, 1});
  auto* controller = canvas->gameObject()->AddComponent<LoadingAnimation>();
  // Over the backdrop, under the page: the page stays readable through both fades.
  controller->background = MakeOverlay(root, "Background", {0, 0, 0, 1});
  controller->level = MakeText(root, "LevelName", "", {0, 420}, {1600, 120}, 72);
  controller->addedText = MakeText(root, "AddedText", "", {0, 330}, {1600, 70}, 40);
  controller->image = MakeImage(root, "Picture", {0, 60}, {768, 432}, {1, 1, 1, 1});
  controller->image->preserveAspect = true;
  controller->adviseText = MakeText(root, "Advice", "", {0, -260}, {1500, 140}, 40);
  controller->text = MakeText(root, "LoadingText", "", {700, -460}, {400, 80}, 44, ui::TextAnchor::MiddleLeft);
  ui::Button* start = MakeFocusButton(root, "StartButton", "", {0, -420}, {420, 110}, [] {
    if (LoadingAnimation::instance) LoadingAnimation::instance->LoadScene();
  });
  auto* label = start->gameObject()->AddComponent<DisclaimerTranslat>();
  label->text = start->GetComponentInChildren<ui::Text>(true);
  label->english = "START";
  label->spanish = "EMPEZAR";
  // Switched off after its caption has been found and wired; a press, once it is shown, loads the
  // scene through LoadingAnimation::instance.
  start->gameObject()->SetActive(false);
  controller->startButton = start;
}

}  // namespace wb
