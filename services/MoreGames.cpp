/*
 * Fills one cell from a profile entry or from values given directly, and opens the game's address
 * on a click. The online form sets the text at once and leaves the icon to a coroutine that waits
 * for the download frame by frame.
 */
#include "services/MoreGames.h"

#include "platform/Log.h"
#include "platform/services/PictureRequest.h"
#include "platform/services/Services.h"
#include "platform/services/WebAddress.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsEvents.h"

namespace wb {

void MoreGames::Init(const CrossPromoItem& entry) {
  direccionUrl = entry.urlPlayStore;
  game_name = entry.game;
  if (nameText) nameText->text = game_name;
  StartCoroutine(DownloadIcon(entry.urlIcon));
}

void MoreGames::Init(const std::string& name, const std::string& url, const ImagePtr& image) {
  direccionUrl = url;
  game_name = name;
  if (nameText) nameText->text = game_name;
  if (IconImage && image) IconImage->sprite = image;
}

// The address is taken by value: the coroutine outlives the call in Init, so a reference could
// dangle after the first wait.
Routine MoreGames::DownloadIcon(std::string url) {
  std::shared_ptr<PictureRequest> request = PictureRequest::Start(url);
  while (!request->done()) co_await NextFrame();
  if (!request->ok()) {
    Log::Warn("more games: {} keeps the placeholder icon: {}", game_name, request->error());
    co_return;
  }
  if (IconImage) IconImage->sprite = request->image();
  // Set only after a successful download; a failure or the offline form leaves it false.
  iconLoaded_ = true;
}

void MoreGames::AbrirUrl() {
  Services& services = Services::Get();
  bool opened = IsPackageId(direccionUrl) ? services.OpenStorePage(direccionUrl) : services.OpenWebAddress(direccionUrl);
  if (opened && AnalyticsEvents::instance) AnalyticsEvents::instance->ShowCrosspromo(game_name);
}

}  // namespace wb
