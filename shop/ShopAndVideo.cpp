#include "shop/ShopAndVideo.h"

#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/EventSystem.h"
#include "shop/ADManager.h"
#include "shop/SoundOnMoneyChange.h"

namespace wb {

namespace {

LevelLink* Level() {
  LevelLink* level = ArcheryLinks::Level();
  if (!level) Log::Once("ShopAndVideo.level", "shop-or-video window outside a level; it does nothing");
  return level;
}

}  // namespace

void ShopAndVideo::Shop() {
  LevelLink* level = Level();
  if (!level) return;
  level->OpenWindow(shop.get());
  // The close hands the focus back to the control saved when this window
  // opened; it belongs under the shop now, for the shop's own close.
  ui::EventSystem& events = ui::EventSystem::current();
  GameObject* shopFocus = events.currentSelectedGameObject();
  level->CloseWindow(gameObject());
  GameObject* saved = events.currentSelectedGameObject();
  if (saved && saved != shopFocus) {
    level->SaveButton(saved);
    events.SetSelectedGameObject(shopFocus);
  }
}

void ShopAndVideo::RequestAdd() {
  // Closed first: the video hands the focus back at its end to what had it
  // as it started, the control under this window, not a hidden one of it.
  if (LevelLink* level = Level()) level->CloseWindow(gameObject());
  if (ADManager::instance) ADManager::instance->Display_Reward_Video(Engine::Current().scenes().activeSceneName());
  if (SoundOnMoneyChange::instance) SoundOnMoneyChange::instance->InstantiateCosa();
}

void ShopAndVideo::Exit() {
  if (LevelLink* level = Level()) level->CloseWindow(gameObject());
}

}  // namespace wb
