/*
 * Reports the click at once, then builds the invitation a frame later and hands it over with the
 * picture.
 */
#include "services/Share.h"

#include "platform/Log.h"
#include "platform/services/Services.h"
#include "platform/services/WebAddress.h"
#include "profile/Game_Manager.h"
#include "services/AnalyticsEvents.h"

namespace wb {

void Share::Click() {
  if (AnalyticsEvents::instance) AnalyticsEvents::instance->OnShareEvent();
  StartCoroutine(ShareRoutine());
}

Routine Share::ShareRoutine() {
  co_await NextFrame();
  // Without a profile the text is English.
  bool en = !Game_Manager::instance || Game_Manager::instance->EN;
  message = std::string(en ? "Download " : "Descarga ") + StorePageOf(kPackage).value_or("");
  // The share was already reported and `message` set, even when no picture follows.
  if (!newTexture) {
    Log::Once("Share.newTexture", "share: no picture to share");
    co_return;
  }
  Services::Get().SharePicture(*newTexture, message);
}

}  // namespace wb
