/*
 * Builds the splash canvas from back to front: picture, title and subtitle, then the overlay that
 * SplashScreen receives as its background. The profile objects are created first because the
 * subtitle's language comes from the profile.
 */
#include "scenes/SplashScene.h"

#include "profile/ProfileSetup.h"
#include "profile/SplashScreen.h"
#include "scenes/ScreenParts.h"
#include "tutorial/LenguageManager.h"

namespace wb {

void BuildSplashScene() {
  EnsureProfileObjects();
  using namespace screen;
  ui::RectTransform* canvas = MakeCanvas("SplashCanvas");
  MakeOverlay(canvas->transform(), "SplashPicture", {0.12f, 0.2f, 0.35f, 1});
  // The name is the same in every language; the subtitle follows the profile's.
  ui::Text* title = MakeText(canvas->transform(), "notraducir", "<b>WALLBOW</b>", {0, 60}, {1400, 200}, 120);
  title->color = {0.95f, 0.85f, 0.55f, 1};
  MakeText(canvas->transform(), "Subtitle", "Defend the kingdom", {0, -80}, {1400, 100}, 48);
  canvas->gameObject()->AddComponent<LenguageManager>()->miTxt = "splash.txt";
  // Opaque black and made after the picture and texts, so the screen starts out dark.
  ui::Image* overlay = MakeOverlay(canvas->transform(), "Background", {0, 0, 0, 1});

  auto* splash = canvas->gameObject()->AddComponent<SplashScreen>();
  splash->background = overlay;
  splash->sceneToLoad = "MainMenu";
}

}  // namespace wb
