#include "scenes/PowerUpScene.h"

#include <string>
#include <vector>

#include "fx/GameSounds.h"
#include "level/LevelManager.h"
#include "menus/Gamepad_Window.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "powerups/PowerUpButton.h"
#include "powerups/PowerUpCanvas.h"
#include "powerups/PowerUps.h"
#include "powerups/SetUpPowerUpsCanvas.h"
#include "scenes/HudIcons.h"
#include "scenes/HudLayout.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/PowerUpCreatures.h"
#include "scenes/ScreenParts.h"
#include "scenes/ShopScreen.h"
#include "shop/TotalGold.h"

namespace wb {

namespace {

constexpr HudIcon kIcons[PowerUps::kCount] = {HudIcon::Ninja,   HudIcon::Dynamite, HudIcon::Quiver,
                                              HudIcon::Gravity, HudIcon::Dancer,   HudIcon::Archers};
constexpr Color kIconTint{1, 0.9f, 0.6f, 1};
constexpr Vector2 kCell{230, 230};           // one button of the grid
constexpr Vector2 kGridStep{270, 255};       // three across, two down
constexpr Vector2 kIndicatorsAt{-195, -262}; // top centre, below the zombie count, the villager marks and the streak
constexpr float kIndicatorSize = 100;
constexpr int kIndicatorsOrder = 4;          // the level's windows are on 5
constexpr Vector2 kWindowSize{940, 720};
constexpr Vector2 kOfferAt{-48, 94}, kOfferSize{140, 50};  // the badge over a cell's top-left corner
constexpr Vector2 kPurseAt{-280, -295}, kExitAt{150, -295};  // side by side, clear of each other
constexpr Color kOfferColor{0.45f, 0.95f, 0.5f, 1};  // bright: the focus tint must show on it

// An instance starts silent and stopped, so whoever creates it has to both start the source and
// raise its volume.
Template GravityMusic() {
  return {"GravityMusic", [] {
            GameObject* go = GameObject::Create("GravityMusic");
            auto* a = go->AddComponent<AudioSource>();
            a->clip = GameSounds::Get("music_gravity");
            a->playOnAwake = false;
            a->volume = 0;
            return go;
          }};
}

// The icon image gets no picture here, because one template serves all power-ups; the
// dressIndicator function set in BuildIndicators fills it in by index.
Template Indicator() {
  return {"PowerUpCanvas", [] {
            using namespace screen;
            ui::RectTransform* root = ui::RectTransform::Create("PowerUpCanvas");
            root->sizeDelta = Vector2(kIndicatorSize);
            Transform* t = root->transform();
            ui::Image* back = MakeImage(t, "Back", {0, 0}, Vector2(kIndicatorSize), {0.1f, 0.1f, 0.12f, 0.6f});
            SetHudIcon(back, HudIcon::Disc);
            // The ring is 12 larger than the disc, so a rim of 6 shows all round it.
            ui::Image* fill = MakeImage(t, "Fill", {0, 0}, Vector2(kIndicatorSize + 12), {1, 0.8f, 0.3f, 0.95f});
            SetHudIcon(fill, HudIcon::Ring);
            fill->type = ui::ImageType::Filled;
            fill->fillMethod = ui::FillMethod::Radial360;
            fill->fillAmount = 0;
            ui::Image* icon = MakeImage(t, "Icon", {0, 0}, Vector2(kIndicatorSize * 0.7f), kIconTint);
            // The indicators are for display only and must not catch touches meant for something
            // else.
            for (ui::Image* i : {back, fill, icon}) i->raycastTarget = false;
            auto* c = root->gameObject()->AddComponent<PowerUpCanvas>();
            c->icon = icon;
            c->fill = fill;
            return root->gameObject();
          }};
}

// One button of the window: icon, name, owned count, and the state line.
ui::Button* Cell(Transform* window, int i, Vector2 at, PowerUps* manager, const LanguageTable& texts) {
  using namespace screen;
  ui::Button* b = MakeFocusButton(window, std::to_string(i), "", at, kCell, {});
  Transform* t = b->transform();
  auto* cell = b->gameObject()->AddComponent<PowerUpButton>();
  ui::Image* icon = MakeImage(t, "Icon", {0, 18}, {96, 96}, kIconTint);  // clear of the video badge above
  SetHudIcon(icon, kIcons[i]);
  icon->raycastTarget = false;
  cell->icon = icon;
  ui::Image* count = MakeImage(t, "Owned", {80, 80}, {60, 60}, {0.85f, 0.25f, 0.2f, 1});
  SetHudIcon(count, HudIcon::Disc);
  count->raycastTarget = false;
  cell->tAmount = MakeText(count->transform(), "Amount", "0", {0, 0}, {60, 60}, 30);
  cell->tPrice = MakeText(t, "Price", "", {10, -86}, {200, 46}, 30);
  ui::Image* coin = MakeImage(t, "Coin", {-78, -86}, {38, 38}, {1, 0.82f, 0.2f, 1});
  SetHudIcon(coin, HudIcon::Coin);
  coin->raycastTarget = false;
  cell->coin = coin->gameObject();
  // Gold short: the price sits in a red tag above the label.
  ui::Image* tag = MakeImage(t, "PriceHolder", {0, -48}, {150, 38}, {0.6f, 0.12f, 0.12f, 0.9f});
  tag->raycastTarget = false;
  cell->newPrice = MakeText(tag->transform(), "NewPrice", "", {0, 0}, {150, 38}, 26);
  cell->priceHolder = tag->gameObject();
  (void)manager;
  (void)texts;
  Ref<PowerUpButton> ref = cell;
  b->onClick.AddListener([ref] {
    if (ref) ref->OoClick();
  });
  return b;
}

// A corner badge of a cell, shown while none is owned: a rewarded video pays
// one and uses it at once. Its button is the none-owned face, so it is neither
// seen nor reached while the power-up is owned.
ui::Button* VideoOffer(Transform* holder, int i, Vector2 cellAt, const LanguageTable& texts) {
  using namespace screen;
  ui::RectTransform* offer = ui::RectTransform::Create("VideoOffer" + std::to_string(i), holder);
  offer->anchoredPosition = cellAt + kOfferAt;
  offer->sizeDelta = kOfferSize;
  auto* cell = offer->gameObject()->AddComponent<PowerUpButton>();
  cell->power = i;  // its name carries no index: the window's numbering is the cells'
  cell->isInGame = true;
  cell->inGameAmmount = ui::RectTransform::Create("Owned", offer->transform())->gameObject();
  Ref<PowerUpButton> ref = cell;
  ui::Button* b = MakeFocusButton(offer->transform(), "Video" + std::to_string(i), "▶ VIDEO", {0, 0}, kOfferSize, [ref] {
    if (ref) ref->OoClick();
  });
  b->GetComponent<ui::Image>()->color = kOfferColor;
  ui::Text* label = b->GetComponentInChildren<ui::Text>(true);
  label->resizeTextForBestFit = true;  // "▶ VÍDEO" on one line
  label->resizeTextMinSize = 14;
  label->resizeTextMaxSize = 24;
  Translate(b, texts, "▶ VIDEO");
  cell->inGameNoAmmount = b->gameObject();
  return b;
}

void BuildWindow(LevelManager* level, PowerUps* manager) {
  using namespace screen;
  const LanguageTable texts = LanguageTable::Load("powerups.txt");
  Transform* holder = level->windowHolder ? level->windowHolder->transform() : nullptr;
  // Below the zombie count and the villager marks at the top of the screen.
  ui::Image* panel = MakeImage(holder, "PowerUpsWindow", {0, -40}, kWindowSize, {0.16f, 0.1f, 0.24f, 0.94f});
  Transform* w = panel->transform();
  Translate(MakeText(w, "Title", "Power-ups", {0, 295}, {800, 90}, 56), texts, "Power-ups");
  // The set-up numbers the cells by power-up; the video badges lie above them.
  auto* setUpCells = panel->gameObject()->AddComponent<SetUpPowerUpsCanvas>();
  auto at = [](int i) {
    return Vector2{kGridStep.x * static_cast<float>(i % 3 - 1), 120 - kGridStep.y * static_cast<float>(i / 3)};
  };
  std::vector<ui::Button*> cells, videos;
  for (int i = 0; i < PowerUps::kCount; ++i) cells.push_back(Cell(w, i, at(i), manager, texts));
  ui::RectTransform* offers = ui::RectTransform::Create("VideoOffers", w);
  offers->sizeDelta = kWindowSize;
  for (int i = 0; i < PowerUps::kCount; ++i) videos.push_back(VideoOffer(offers->transform(), i, at(i), texts));
  Ref<PowerUps> ref = manager;
  GameObject* window = panel->gameObject();
  Ref<SetUpPowerUpsCanvas> setUp = setUpCells;
  ui::Button* exit = MakeFocusButton(w, "PowerUpsExit", "EXIT", kExitAt, {340, 80}, [ref, setUp, window] {
    if (!ref || !setUp) return;
    setUp->ExitWindow();
    if (LevelManager* l = LevelManager::instance; l && l->windows.size() < 2) l->CloseWindow(window);
  });
  Translate(exit, texts, "EXIT");
  // The gold beside EXIT: what a purchase takes and a gold video brings (its shine bursts here).
  ui::Text* gold = BuildPurse(w, kPurseAt);
  gold->gameObject()->AddComponent<TotalGold>()->text = gold;
  // Controller: the grid walks both ways; each cell's badge sits above it and
  // is passed over while hidden; down from the lower row reaches EXIT.
  for (int i = 0; i < PowerUps::kCount; ++i) {
    if (i % 3 != 2) Link(cells[i], ui::MoveDirection::Right, cells[i + 1]);
    Link(videos[i], ui::MoveDirection::Down, cells[i]);
    if (i >= 3) {
      Link(videos[i], ui::MoveDirection::Up, cells[i - 3]);
      cells[i]->navigation.selectOnDown = exit;
    }
  }
  exit->navigation.mode = ui::NavigationMode::Explicit;
  exit->navigation.selectOnUp = cells[4];
  window->AddComponent<Gamepad_Window>()->initButton = cells.front()->gameObject();
  window->SetActive(false);
  manager->powerUpsWindows = window;
}

void BuildIndicators(PowerUps* manager) {
  // A canvas of its own under the level's, so the windows cover the indicators.
  Transform* canvas = screen::MakeCanvas("PowerUpsCanvas", kIndicatorsOrder)->transform();
  ui::RectTransform* holder = ui::RectTransform::Create("PowerUpsHolder", canvas);
  holder->gameObject()->SetTag("PowerUpsHolder");
  // Both anchors are the same point, so the holder keeps its fixed size and is merely offset from
  // there.
  holder->SetAnchors(hud::kTop, hud::kTop);
  holder->anchoredPosition = kIndicatorsAt;
  holder->sizeDelta = Vector2(kIndicatorSize);
  manager->indicator = Indicator();
  manager->dressIndicator = [](GameObject* go, int i) {
    // An index outside the icon table leaves the indicator undressed instead of reading past the
    // array.
    if (i < 0 || i >= PowerUps::kCount) return;
    // The child is found by the name that Indicator gives it. Rename one without the other and the
    // icon stays without a picture.
    if (Transform* icon = go->transform()->Find("Icon")) SetHudIcon(icon->gameObject()->GetComponent<ui::Image>(), kIcons[i]);
  };
}

// A rig without a HUD, or a HUD without this button, is accepted: the window is still built, but
// nothing here opens it.
void WirePowerButton(const ArcheryRig& rig, PowerUps* manager) {
  Transform* found = rig.hud ? rig.hud->transform()->Find("PowerUpsButton") : nullptr;
  auto* button = found ? found->gameObject()->GetComponent<ui::Button>() : nullptr;
  if (!button) return;
  Ref<PowerUps> ref = manager;
  button->onClick.AddListener([ref] {
    LevelManager* level = LevelManager::instance;
    // The level is looked up at the click, not captured. The window opens only if it is not open
    // yet, the level is neither paused nor decided, and wCanvas is unset.
    if (!ref || !level || ref->windowActive || level->pause || level->win || level->lose || level->wCanvas) return;
    ref->OpenWindow();
  });
}

// What each use brings and sounds like. The dancer's sound is her music,
// whose length is her time; gravity plays its own music instead.
void DressTable(PowerUps* manager) {
  static constexpr const char* kSounds[PowerUps::kCount] = {"powerup", "fuse", "powerup", nullptr, "music_dancer", "powerup"};
  for (int i = 0; i < PowerUps::kCount; ++i)
    if (kSounds[i]) manager->sounds[static_cast<std::size_t>(i)] = GameSounds::Get(kSounds[i]);
  manager->summons[PowerUps::kNinja] = NinjaTemplate();
}

}  // namespace

void BuildPowerUps(LevelManager* level, const ArcheryRig& rig) {
  GameObject* go = GameObject::Create("PowerUps");
  go->AddComponent<AudioSource>()->playOnAwake = false;
  auto* manager = go->AddComponent<PowerUps>();
  manager->windowsHolder = level->windowHolder;
  // Gold short: the window that offers the shop screen or a gold video.
  Transform* offer = level->windowHolder ? level->windowHolder->transform()->Find("ShopOrVideo") : nullptr;
  manager->shop = offer ? offer->gameObject() : level->shoop.get();
  manager->gravityMusicTemplate = GravityMusic();
  if (level->musicSouurce) manager->savedClip = level->musicSouurce->clip;
  if (level->musicTension) manager->savedTension = level->musicTension->clip;
  DressTable(manager);
  BuildWindow(level, manager);
  // The windows that open above the power-up window are drawn above it.
  if (Transform* holder = level->windowHolder ? level->windowHolder->transform() : nullptr) {
    for (GameObject* above : {level->shoop.get(), manager->shop.get()}) {
      if (!above) continue;
      above->transform()->SetParent(nullptr, false);
      above->transform()->SetParent(holder, false);
    }
  }
  BuildIndicators(manager);
  WirePowerButton(rig, manager);
}

}  // namespace wb
