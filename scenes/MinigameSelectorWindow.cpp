/*
 * Builds two hidden menu windows in code: a paged selector of minigame cells and the window shown
 * for a locked one. BuildMinigameWindows makes both panels, reads the minigame entries from the
 * level table, turns each into a cell on a long strip behind a mask, then wires arrows, page
 * lights and gamepad navigation. The cells, the selector and the locked window hold their
 * behaviour in components; the code here creates the objects and fills in those components'
 * fields. Order counts, since the locked window has to exist before the cells that keep a pointer
 * to it.
 */
#include "scenes/MinigameSelectorWindow.h"

#include <string>
#include <vector>

#include "menus/GamePad_SelectedButton.h"
#include "menus/GamepadManager.h"
#include "menus/Gamepad_Window.h"
#include "minigames/Minigame.h"
#include "minigames/MinigameLocked.h"
#include "minigames/MinigameSelector.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "scenes/HudIcons.h"
#include "scenes/ScreenParts.h"
#include "tutorial/LenguageManager.h"

namespace wb {

namespace {

using namespace screen;

constexpr Color kPanel{0.16f, 0.13f, 0.20f, 1}, kBand{0.55f, 0.25f, 0.22f, 1}, kGold{0.95f, 0.85f, 0.55f, 1};
constexpr Color kStar{1, 0.85f, 0.2f, 1};
// Twelve positions at four per page make three pages, the same number as the page lights built
// below; change them together.
constexpr int kPositions = 12, kPerPage = 4;
// Wider than the 1260 viewport, so neighbouring pages stay out of sight: the next page's first
// cell is centred at 1300 - 465 = 835 and starts at 695, beyond the mask's edge at 630.
constexpr float kPage = 1300;  // canvas units between pages
// Distance between cell centres; cells are 280 wide, which leaves a gap of 30.
constexpr float kCell = 310;

void CloseTop() {
  if (GamepadManager::instance) GamepadManager::instance->CloseWindows();
}

// The screen's language table, on the menu's "LanguageTables" as every menu screen's is:
// its lines follow the screen's texts in order; texts named "notraducir" are the code's own.
void AddTable(GameObject* screen, const std::string& table) {
  // Climbs to the topmost ancestor, then looks only at its direct children. With no
  // "LanguageTables" there, no table is attached and the texts keep the words they were built
  // with.
  Transform* root = screen->transform();
  while (root->parent()) root = root->parent();
  for (Transform* c : root->children())
    if (c->gameObject()->name() == "LanguageTables") {
      // Each screen adds a component of its own to the shared object, so several tables sit side
      // by side, told apart by their screen.
      auto* m = c->gameObject()->AddComponent<LenguageManager>();
      m->miTxt = table;
      m->screen = screen;
    }
}

// Marks a text that code fills in, so it takes no line of the language table. The new name
// replaces the one given to MakeText, so these texts can't be found by that earlier name.
ui::Text* Own(ui::Text* t) {
  t->gameObject()->SetName("notraducir");
  return t;
}

// Common shell of both windows: background, shadow, title band and language table. The caller adds
// the contents to the returned transform and sets the window's initButton once its buttons exist.
Transform* Panel(Transform* holder, const std::string& name, Vector2 size, const std::string& table, const char* title,
                 Vector2 at = {0, 0}) {
  ui::Image* panel = MakeImage(holder, name, at, size, kPanel);
  panel->gameObject()->AddComponent<Gamepad_Window>();
  auto* shade = panel->gameObject()->AddComponent<ui::Shadow>();
  shade->effectColor = {0, 0, 0, 0.75f};
  shade->effectDistance = {18, -18};
  // Flush with the top edge: for a height of 600 the centre is at 240, and half of the 120 reaches
  // 300.
  ui::Image* band = MakeImage(panel->transform(), "Band", {0, size.y / 2 - 60}, {size.x, 120}, kBand);
  band->raycastTarget = false;
  ui::Text* t = MakeText(band->transform(), "Title", title, {0, 0}, {size.x - 60, 110}, 58);
  t->color = kGold;
  t->fontStyle = ui::FontStyle::Bold;
  AddTable(panel->gameObject(), table);
  // Windows start hidden; callers go on filling them while inactive.
  panel->gameObject()->SetActive(false);
  return panel->transform();
}

ui::Button* Labelled(Transform* parent, const std::string& name, const char* label, Vector2 pos, Vector2 size,
                     std::function<void()> onClick) {
  return MakeFocusButton(parent, name, label, pos, size, std::move(onClick));
}

// The minigame entries of the level table, in order: position k + 1 is the k-th.
std::vector<int> MinigameEntries() {
  std::vector<int> out;
  const std::vector<Levelclass> table = GameData::LoadLevels(GameData::AssetsDir() / "levels.json");
  // Stops at kPositions, so later minigames in the table get no cell. Indexes into the whole table
  // are kept: minigames at 4 and 9 give {4, 9}, and position 2 then opens entry 9.
  for (int i = 0; i < static_cast<int>(table.size()) && static_cast<int>(out.size()) < kPositions; ++i)
    if (table[static_cast<std::size_t>(i)].isMinigame) out.push_back(i);
  return out;
}

// Positions count from 1 and run along one strip. Position 6 is page 1, column 1, so x = 1300 + (1
// - 1.5) * 310 = 1145.
ui::Button* Cell(Transform* contents, int position, int entry, GameObject* locked) {
  const int page = (position - 1) / kPerPage, col = (position - 1) % kPerPage;
  Vector2 at{page * kPage + (static_cast<float>(col) - 1.5f) * kCell, 0};
  ui::Button* b = MakeButton(contents, "Minigame" + std::to_string(position), "", at, {280, 290}, [] {});
  auto* m = b->gameObject()->AddComponent<Minigame>();
  Ref<Minigame> ref = m;
  // The listener goes through a Ref and tests it, so a click after the component is gone does
  // nothing.
  b->onClick.AddListener([ref] {
    if (ref) ref->OnClick();
  });
  FocusTints(*b);
  b->gameObject()->AddComponent<GamePad_SelectedButton>()->pulse.percent = 8;
  m->ID = position;
  m->levelID = entry;
  m->minigameLocked = locked;
  Transform* t = b->transform();
  m->icon = MakeImage(t, "Icon", {0, 50}, {250, 150}, {1, 1, 1, 1});
  // Pictures laid over the button give up raycasts so that clicks reach the button beneath.
  m->icon->raycastTarget = false;
  ui::Text* name = Own(MakeText(t, "Name", "", {0, -55}, {270, 50}, 28));
  name->color = {0.1f, 0.08f, 0.12f, 1};
  m->textholder = name->gameObject();
  GameObject* empty = GameObject::Create("EmptyStars", t);
  empty->AddComponent<ui::RectTransform>();
  for (int s = 0; s < 3; ++s) {
    ui::Image* frame = MakeImage(empty->transform(), "Frame" + std::to_string(s), {-70.0f + 70.0f * s, -112}, {56, 56},
                                 {0, 0, 0, 0.45f});
    SetHudIcon(frame, HudIcon::Star);
    frame->raycastTarget = false;
    // The bright star is a child of the cell, not of EmptyStars, so each can be shown or hidden
    // apart from its frame. Built after the frame, it draws over it.
    ui::Image* star = MakeImage(t, "Star" + std::to_string(s), {-70.0f + 70.0f * s, -112}, {56, 56}, kStar);
    SetHudIcon(star, HudIcon::Star);
    star->raycastTarget = false;
    m->starsHolder.emplace_back(star->gameObject());
  }
  m->emptyStars = empty;
  // Made after the icon, name and stars so that it dims them all.
  ui::Image* lock = MakeImage(t, "Lock", {0, 0}, {280, 290}, {0.05f, 0.04f, 0.08f, 0.72f});
  lock->raycastTarget = false;
  ui::Image* padlock = MakeImage(lock->transform(), "Padlock", {0, 30}, {110, 110}, {0.85f, 0.75f, 0.45f, 1});
  SetHudIcon(padlock, HudIcon::Ring);
  m->lockHolder = lock->gameObject();
  return b;
}

GameObject* BuildLocked(Transform* holder) {
  Transform* w = Panel(holder, "MinigameLocked", {1200, 700}, "minigamelocked.txt", "LOCKED");
  auto* locked = w->gameObject()->AddComponent<MinigameLocked>();
  locked->Level = Own(MakeText(w, "Level", "LEVEL 1", {0, 160}, {1000, 80}, 56));
  locked->Level->color = kGold;
  locked->HowFree = Own(MakeText(w, "HowFree", "", {0, 70}, {1100, 90}, 38));
  locked->Price = Own(MakeText(w, "Price", "", {-200, -20}, {500, 70}, 40));
  ui::Image* coin = MakeImage(w, "Coin", {180, -20}, {54, 54}, {1, 0.85f, 0.2f, 1});
  SetHudIcon(coin, HudIcon::Coin);
  locked->Gold = Own(MakeText(w, "Gold", "0", {340, -20}, {220, 70}, 40, ui::TextAnchor::MiddleLeft));
  Ref<MinigameLocked> ref = locked;
  ui::Button* play = Labelled(w, "LockedPlayLevel", "PLAY LEVEL", {-380, -230}, {340, 100}, [ref] {
    if (ref) ref->LaunchLevel();
  });
  ui::Button* video = Labelled(w, "LockedVideo", "WATCH A VIDEO", {0, -230}, {340, 100}, [ref] {
    if (ref) ref->Purchase();
  });
  ui::Button* back = Labelled(w, "LockedBack", "BACK", {380, -230}, {340, 100}, CloseTop);
  Link(play, ui::MoveDirection::Right, video);
  Link(video, ui::MoveDirection::Right, back);
  // Panel has already added the Gamepad_Window; the button that takes focus first can only be
  // named now.
  w->gameObject()->GetComponent<Gamepad_Window>()->initButton = play->gameObject();
  return w->gameObject();
}

}  // namespace

// Returns both windows still inactive; opening them is left to others.
MinigameWindows BuildMinigameWindows(Transform* holder) {
  MinigameWindows out;
  // Low on the screen: the mode selector's title it opens over stays in sight.
  Transform* w = Panel(holder, "Minigame", {1600, 600}, "minigame.txt", "MINIGAMES", {0, -90});
  out.selector = w->gameObject();
  // The locked window is built after the selector so it draws over it.
  out.locked = BuildLocked(holder);

  auto* selector = w->gameObject()->AddComponent<MinigameSelector>();
  selector->minigameLocked = out.locked;
  selector->pageWidth = kPage;
  ui::Image* coin = MakeImage(w, "Coin", {560, 240}, {54, 54}, {1, 0.85f, 0.2f, 1});
  SetHudIcon(coin, HudIcon::Coin);
  selector->gold = Own(MakeText(w, "Gold", "0", {710, 240}, {200, 70}, 40, ui::TextAnchor::MiddleLeft));

  ui::Image* viewport = MakeImage(w, "Viewport", {0, 15}, {1260, 310}, {0, 0, 0, 0.25f});
  viewport->gameObject()->AddComponent<ui::RectMask2D>();
  viewport->raycastTarget = false;
  GameObject* contents = GameObject::Create("Contents", viewport->transform());
  contents->AddComponent<ui::RectTransform>();
  selector->contents = contents;
  const std::vector<int> entries = MinigameEntries();
  std::vector<ui::Button*> cells;
  // p counts from 1 as positions do, while entries counts from 0, hence p - 1.
  for (int p = 1; p <= static_cast<int>(entries.size()); ++p)
    cells.push_back(Cell(contents->transform(), p, entries[static_cast<std::size_t>(p - 1)], out.locked));

  // The arrows hold a plain pointer, so the selector component must stay on this window as long as
  // they can be clicked.
  ui::Button* left = MakeFocusButton(w, "LeftButton", "<", {-720, 15}, {110, 160}, [selector] { selector->LeftArrow(); });
  ui::Button* right = MakeFocusButton(w, "RightButton", ">", {720, 15}, {110, 160}, [selector] { selector->RightArrow(); });
  selector->leftArrow = left;
  selector->rightArrow = right;
  ui::Button* back = Labelled(w, "MinigameClose", "BACK", {0, -235}, {320, 90}, CloseTop);
  selector->exit = back->gameObject();
  // Inside a page left and right walk the row; its ends lead to the arrows, down to the exit.
  for (std::size_t k = 0; k < cells.size(); ++k) {
    ui::Button* c = cells[k];
    // Explicit mode uses just the links set here, so a direction without one leads nowhere.
    c->navigation.mode = ui::NavigationMode::Explicit;
    const int col = static_cast<int>(k) % kPerPage;
    // Column 0 takes the arrow, which also keeps k - 1 from being read for the first cell.
    c->navigation.selectOnLeft = col == 0 ? left : cells[k - 1];
    // The test for the last cell guards the index on a short page: with 6 entries, k = 5 is in
    // column 1 but goes to the right arrow instead of reading cells[6].
    c->navigation.selectOnRight = col == kPerPage - 1 || k + 1 == cells.size() ? right : cells[k + 1];
    c->navigation.selectOnDown = back;
  }
  back->navigation.mode = ui::NavigationMode::Explicit;
  if (!cells.empty()) back->navigation.selectOnUp = cells.front();
  for (int i = 0; i < 3; ++i) {
    ui::Image* light = MakeImage(w, "PageLight" + std::to_string(i), {-60.0f + 60.0f * i, -165}, {30, 30}, kGold);
    SetHudIcon(light, HudIcon::Disc);
    // The faint dot is not handed to the selector, which gets only the light, so it still marks
    // the page when its light is off.
    MakeImage(w, "PageDot" + std::to_string(i), {-60.0f + 60.0f * i, -165}, {18, 18}, {1, 1, 1, 0.35f})->raycastTarget = false;
    selector->lights.emplace_back(light->gameObject());
  }
  // Without any minigame entries the focus starts on the back button, so a gamepad can still leave
  // the window.
  w->gameObject()->GetComponent<Gamepad_Window>()->initButton = cells.empty() ? back->gameObject() : cells.front()->gameObject();
  return out;
}

}  // namespace wb
