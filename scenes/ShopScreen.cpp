/*
 * Builds the shop inside a window the caller provides, in the menu or in a level. BuildShopScreen
 * puts a ShopManager on the window, then hands it the parts it works with as they are made: the
 * gold text, the exit, the scrolling row with its bar, and the video button. Each item in the row
 * is a button with its own ShopPowerUps, which receives its icon, badge, price tag and sounds here
 * and handles the click. Names come from the profile's records, other labels from a language
 * table. The returned struct gives the caller the manager and the buttons it may want to focus or
 * link.
 */
#include "scenes/ShopScreen.h"

#include <string>

#include "menus/DisclaimerTranslat.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePainter.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "fx/GameSounds.h"
#include "fx/MotionLibrary.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "profile/Game_Manager.h"
#include "scenes/HudIcons.h"
#include "scenes/ScreenParts.h"
#include "scenes/ShopObjects.h"
#include "services/AnalyticsEvents.h"
#include "shop/ADManager.h"
#include "shop/PowerUpShop.h"
#include "shop/ShopManager.h"
#include "shop/ShopPowerUps.h"
#include "shop/SoundOnMoneyChange.h"
#include "tutorial/LanguageTable.h"

namespace wb {

namespace {

using namespace screen;

constexpr int kItems = 6;
constexpr float kItemWidth = 300, kItemGap = 40, kRowHeight = 320;
// Indexed like the profile's powerUps: item i shows icon i and the name of record i, so both
// orders must change together. Raising kItems without adding icons would fill the rest with the
// enum's zero value.
constexpr HudIcon kIcons[kItems] = {HudIcon::Ninja,   HudIcon::Dynamite, HudIcon::Quiver,
                                    HudIcon::Gravity, HudIcon::Dancer,   HudIcon::Archers};
constexpr float kShineSeconds = 0.7f;  // the burst lasts 0.6 s
constexpr Color kInk{0.95f, 0.93f, 0.88f, 1}, kGoldInk{1, 0.85f, 0.4f, 1};

// Numbers and names keep out of the window's own table lookup.
ui::Text* Plain(Transform* parent, const std::string& text, Vector2 pos, Vector2 size, int fontSize) {
  ui::Text* t = MakeText(parent, "notraducir", text, pos, size, fontSize);
  t->color = kInk;
  return t;
}

// On the run's first scene the profile wakes at the end of the build: reach it by its object.
Game_Manager* Profile() {
  if (Game_Manager::instance) return Game_Manager::instance.get();
  GameObject* g = GameObject::Find("GameManager");
  // Null when there is no such object or it lacks the component, so callers must check.
  return g ? g->GetComponent<Game_Manager>() : nullptr;
}

// Makes a new image on each call, so every item has its own pair of tag pictures.
ImagePtr Solid(const char* name, Color c) {
  ImagePtr img = ui::ImagePainter::Create(4, 4);
  ui::ImagePainter::FillRect(*img, 0, 0, 4, 4, c);
  img->name = name;
  img->Touch();
  return img;
}

ui::Button* ShopItem(Transform* content, int i, const LanguageTable& table) {
  // Centre of item i from the content's left edge: 190 for the first, 40 + 5 * 340 + 150 = 1890
  // for the last, whose right side at 2040 leaves one gap before the content ends at 2080.
  const float x = kItemGap + i * (kItemWidth + kItemGap) + kItemWidth / 2;
  ui::Button* b = MakeFocusButton(content, "Item" + std::to_string(i), "", {x, 0}, {kItemWidth, kRowHeight - 30}, {});
  ui::RectTransform* rt = b->GetComponent<ui::RectTransform>();
  // Anchored to the content's left middle, because x was counted from there and not from its
  // centre.
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  Transform* t = b->transform();
  auto* item = b->gameObject()->AddComponent<ShopPowerUps>();
  ui::Image* icon = MakeImage(t, "Icon", {0, 35}, {140, 140}, {1, 1, 1, 1});
  // The pictures on the button ignore the pointer, so a press anywhere on the item reaches its
  // face.
  icon->raycastTarget = false;
  SetHudIcon(icon, kIcons[i]);
  item->icon = icon;
  // The record's name in the profile's language.
  ui::Text* name = Plain(t, "", {0, -60}, {kItemWidth - 20, 46}, 30);
  name->color = {0.2f, 0.12f, 0.05f, 1};
  name->fontStyle = ui::FontStyle::Bold;
  // "Flecha explosiva" wrapped onto the price tag at 30: one line, as large as fits.
  name->resizeTextForBestFit = true;
  // The name's box ends at y = -83 and the price tag begins at -86, so there is no room for a
  // second line.
  name->resizeTextMinSize = 18;
  name->resizeTextMaxSize = 30;
  // Without a profile, or with fewer records than items, the name stays empty and gets no
  // translator.
  if (Game_Manager* p = Profile(); p && static_cast<std::size_t>(i) < p->powerUps.size()) {
    auto* tr = name->gameObject()->AddComponent<DisclaimerTranslat>();
    tr->text = name;
    tr->english = p->powerUps[static_cast<std::size_t>(i)].name;
    tr->spanish = p->powerUps[static_cast<std::size_t>(i)].nombre;
    // Shown at once in the current language, without waiting for the translator added above.
    name->text = p->EN ? tr->english : tr->spanish;
  }
  ui::Image* owned = MakeImage(t, "Owned", {108, 100}, {64, 64}, {0.85f, 0.25f, 0.2f, 1});
  SetHudIcon(owned, HudIcon::Disc);
  owned->raycastTarget = false;
  item->amountHolder = owned;
  // The same red the badge starts with, so returning to normal restores its first look.
  item->normal = {0.85f, 0.25f, 0.2f, 1};
  item->notMoney = {0.4f, 0.38f, 0.4f, 1};
  item->amount = Plain(owned->transform(), "0", {0, 0}, {64, 64}, 32);
  ui::Image* tag = MakeImage(t, "PriceTag", {0, -112}, {240, 52}, {1, 1, 1, 1});
  tag->raycastTarget = false;
  item->goldHolder = tag;
  ui::Image* coin = MakeImage(tag->transform(), "Coin", {-85, 0}, {40, 40}, {1, 0.82f, 0.2f, 1});
  SetHudIcon(coin, HudIcon::Coin);
  coin->raycastTarget = false;
  item->price = Plain(tag->transform(), "", {20, 0}, {170, 56}, 34);
  item->price->color = kGoldInk;
  // Short of gold: the tag turns red.
  item->sNormal = Solid("shop_tag", {0.25f, 0.17f, 0.1f, 1});
  item->sNotMoney = Solid("shop_tag_short", {0.62f, 0.12f, 0.1f, 1});
  // The tag starts in its normal picture, and both pictures are handed to the item so it can swap
  // them.
  tag->sprite = item->sNormal;
  item->clip = GameSounds::Get("coin");
  // The source sits on the button itself and must not play on waking, or all six items would sound
  // as the shop opens.
  b->gameObject()->AddComponent<AudioSource>()->playOnAwake = false;
  // The listener keeps a Ref and tests it on each click, so a click does nothing once the item is
  // gone.
  Ref<ShopPowerUps> ref = item;
  b->onClick.AddListener([ref] {
    if (ref) ref->OnClick();
  });
  (void)table;
  return b;
}

// The gold video's shine: one burst over the purse, in real time (a window
// may hold the game still), then gone.
Template GoldShine() {
  // The function builds a fresh object each time the template is used, so the bursts share no
  // animator or controller.
  return {"GoldShine", [] {
            ui::RectTransform* rt = ui::RectTransform::Create("GoldShine");
            auto* img = rt->gameObject()->AddComponent<ui::Image>();
            img->color = {1, 0.9f, 0.45f, 0.6f};
            img->raycastTarget = false;
            rt->sizeDelta = {180, 180};
            SetHudIcon(img, HudIcon::Star);
            auto c = std::make_shared<AnimatorController>("ShineOther");
            // Not looping, so the motion runs once and the object is removed shortly after it
            // ends.
            c->AddState("ShineOther", {.loop = false, .motion = MotionLibrary::Make("ShineOther")});
            auto* a = rt->gameObject()->AddComponent<Animator>();
            a->updateMode = Animator::UpdateMode::UnscaledTime;
            a->SetController(std::move(c));
            // Removal is booked as the object is made, so whoever spawns a shine need not clean it
            // up. The delay must stay longer than the motion or the burst is cut off.
            Engine::Current().Destroy(rt->gameObject(), kShineSeconds);
            return rt->gameObject();
          }};
}

}  // namespace

// Returns the number's text, which starts at "0"; keeping it up to date is left to the owner, here
// the ShopManager.
ui::Text* BuildPurse(Transform* parent, Vector2 at) {
  ui::Image* purse = MakeImage(parent, "Purse", at, {340, 90}, {0.1f, 0.07f, 0.05f, 0.8f});
  purse->raycastTarget = false;
  ui::Image* coin = MakeImage(purse->transform(), "Coin", {-120, 0}, {64, 64}, {1, 0.82f, 0.2f, 1});
  SetHudIcon(coin, HudIcon::Coin);
  coin->raycastTarget = false;
  ui::Text* gold = Plain(purse->transform(), "0", {40, 0}, {240, 80}, 52);
  gold->color = kGoldInk;
  gold->fontStyle = ui::FontStyle::Bold;
  // Sits on the same object as the gold text, with its own AudioSource beside it; the purse is
  // passed as g and the shine as a template.
  auto* ring = gold->gameObject()->AddComponent<SoundOnMoneyChange>();
  auto* ringSource = gold->gameObject()->AddComponent<AudioSource>();
  ringSource->playOnAwake = false;
  ringSource->clip = GameSounds::Get("coin");
  ring->source = ringSource;
  ring->g = purse->gameObject();
  ring->shine = GoldShine();
  return gold;
}

ShopScreen BuildShopScreen(Transform* w, const ShopScreenOptions& o) {
  EnsureAdManager();
  const LanguageTable own = o.texts ? LanguageTable{} : LanguageTable::Load("shop.txt");
  // May refer to the local table, which dies on return, so nothing built here may hold on to this
  // reference.
  const LanguageTable& table = o.texts ? *o.texts : own;
  ShopScreen s;
  auto* manager = w->gameObject()->AddComponent<ShopManager>();
  s.manager = manager;
  // Every purchase with gold is reported, in the menu's shop and in a level's.
  manager->spend = [](std::string_view item) {
    // Looked up at each purchase and not when the shop is built, so analytics may appear later or
    // be absent altogether.
    if (AnalyticsEvents::instance) AnalyticsEvents::instance->EventSpendVirtualCurrency(item);
  };
  // Shared by the purse and the exit. In a window 1920 x 1080 it is 540 - 190 = 350, and the
  // purse's centre lies at -960 + 230 = -730, which leaves 60 free on its left.
  const float top = o.size.y / 2 - 190;

  // Gold counter (a coin sound as it moves) and the exit, above the row.
  manager->gold = BuildPurse(w, {-o.size.x / 2 + 230, top});

  s.exit = MakeFocusButton(w, o.exitName, o.exitLabel, {o.size.x / 2 - 200, top}, {300, 96}, o.onExit);
  // The label doubles as the lookup key, so o.exitLabel has to be the English text of a line in
  // the table.
  Translate(s.exit, table, o.exitLabel);
  manager->exit = s.exit->gameObject();

  // The row: a clipped view, the items side by side, a bar under it.
  ui::RectTransform* view = ui::RectTransform::Create("ShopRow", w);
  view->anchoredPosition = {0, -10};
  // At a window width of 1920 the view is 1800 wide and the content 2080, so the row can travel
  // 280. A window wide enough for the whole content has nothing to scroll.
  view->sizeDelta = {o.size.x - 120, kRowHeight};
  view->gameObject()->AddComponent<ui::RectMask2D>();
  view->gameObject()->AddComponent<ui::Image>()->color = {0, 0, 0, 0.18f};
  ui::RectTransform* content = ui::RectTransform::Create("ShopItems", view->transform());
  content->SetAnchors({0, 0.5f}, {0, 0.5f});
  // With pivot and anchor both at the left middle, position zero shows the row from its first
  // item.
  content->pivot = {0, 0.5f};
  content->sizeDelta = {kItemGap + kItems * (kItemWidth + kItemGap), kRowHeight};
  content->gameObject()->AddComponent<PowerUpShop>();
  for (int i = 0; i < kItems; ++i) {
    ui::Button* b = ShopItem(content->transform(), i, table);
    // Kept so the caller has an item to give the first focus to.
    if (i == 0) s.firstItem = b;
  }
  manager->topContent = content->gameObject();
  // The view's bottom is at -10 - 160 = -170 and the bar's centre 26 lower at -196; being 20 high,
  // it leaves 16 between them.
  ui::Image* track = MakeImage(w, "ShopScroll", {0, -10 - kRowHeight / 2 - 26}, {o.size.x - 120, 20}, {0, 0, 0, 0.35f});
  auto* bar = track->gameObject()->AddComponent<ui::Scrollbar>();
  bar->direction = ui::ScrollbarDirection::LeftToRight;
  ui::RectTransform* handle = ui::RectTransform::Create("Handle", track->transform());
  handle->Stretch();
  handle->gameObject()->AddComponent<ui::Image>()->color = kGoldInk;
  bar->handleRect = handle;
  bar->interactable = false;  // the focus and a finger move the row
  auto* scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
  scroll->content = content;
  // The content is as high as the view, so movement is sideways only.
  scroll->vertical = false;
  scroll->movementType = ui::MovementType::Clamped;
  scroll->horizontalScrollbar = bar;
  manager->topScroll = bar;

  // The gold video, below.
  const std::string watch = "WATCH A VIDEO: +200 GOLD";
  Ref<ShopManager> rm = manager;
  // Placed from the bottom edge: at a height of 1080 its centre is at -450 and its lower side 40
  // above the edge. The text in watch is also its key in the table, so the two must match.
  s.reward = MakeFocusButton(w, "ShopVideo", watch, {0, -o.size.y / 2 + 90}, {720, 100}, [rm] {
    if (rm) rm->WatchRewardVideo();
  });
  Translate(s.reward, table, watch);
  manager->reward = s.reward;
  return s;
}

}  // namespace wb
