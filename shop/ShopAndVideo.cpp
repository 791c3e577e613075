/*
 * Answers the buttons of a level window: it opens the shop or asks for a reward video, then closes
 * its own object through the level's LevelLink. Without a level, windows stay as they are.
 */
#include "shop/ShopAndVideo.h"

#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "shop/ADManager.h"
#include "shop/SoundOnMoneyChange.h"

namespace wb {

void ShopAndVideo::Shop() {
  LevelLink* level = ArcheryLinks::Level();
  if (!level) return;
  // A missing shop window does not keep this one from closing.
  if (shop) level->OpenWindow(shop.get());
  level->CloseWindow(gameObject());
}

void ShopAndVideo::RequestAdd() {
  // The shine and the close come whether or not a video was ready.
  if (ADManager::instance) ADManager::instance->Display_Reward_Video(Engine::Current().scenes().activeSceneName());
  if (SoundOnMoneyChange::instance) SoundOnMoneyChange::instance->InstantiateCosa();
  Exit();
}

void ShopAndVideo::Exit() {
  if (LevelLink* level = ArcheryLinks::Level()) level->CloseWindow(gameObject());
}

}  // namespace wb
